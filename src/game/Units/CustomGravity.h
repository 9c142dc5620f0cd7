#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

/// Makes a rigid body fall along its own down axis (minus its transform's up) with its own strength,
/// whatever its mass, instead of the world's gravity.
class CustomGravity : public engine::Component {
public:
    explicit CustomGravity(float gravity = 9.81f) : _gravity(gravity) {}

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    float Gravity() const { return _gravity; }
    void SetGravity(float gravity) { _gravity = gravity; }

private:
    float _gravity;
    engine::Ref<engine::Rigidbody> _rigidbody;
};

} // namespace game
