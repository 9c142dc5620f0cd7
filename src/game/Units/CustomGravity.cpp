/*
 * Finds the body on waking, turns off the engine's gravity for it, then adds its own acceleration
 * on each physics step.
 */
#include "game/Units/CustomGravity.h"

#include "engine/core/Transform.h"

namespace game {

void CustomGravity::Awake() {
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void CustomGravity::Start() {
    if (_rigidbody) _rigidbody->UseGravity = false;
}

void CustomGravity::FixedUpdate() {
    if (!_rigidbody) return;
    _rigidbody->AddForce(-GetTransform().Up() * _gravity, engine::ForceMode::Acceleration);
}

} // namespace game
