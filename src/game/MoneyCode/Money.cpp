/*
 * Switches a pick-up between idling in place and sliding toward an attractor. Start and OnLand
 * turn the idle animation on; an attraction turns it off and stores the attractor. Update reads
 * that reference each frame and moves only in x and z.
 */
#include "game/MoneyCode/Money.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/AnimatorCode/PickableAnimator.h"

#include <cmath>

namespace game {

void Money::Awake() {
    _animator.Reset(GetComponent<PickableAnimator>());
}

void Money::Start() {
    PickableAnimator* animator = _animator.Get();
    if (!animator) return;
    // Only a pull can have switched the idle off before the first frame; it stays off then.
    if (!CanBeCollected || Attracted()) {
        animator->SetEnabled(false);
        return;
    }
    animator->UpdateDefaultValues();
    animator->SetEnabled(true);
}

void Money::OnLand() {
    if (PickableAnimator* animator = _animator.Get()) {
        animator->UpdateDefaultValues();
        animator->SetEnabled(true);
    }
    CanBeCollected = true;
}

void Money::OnAttractionZoneEnter(engine::Transform& attractor) {
    if (_attractor.Get() == &attractor) return;
    if (PickableAnimator* animator = _animator.Get()) animator->SetEnabled(false);
    _attractor = attractor;
}

void Money::Update() {
    // A destroyed attractor reads as empty, so the slide ends where it is.
    engine::Transform* attractor = _attractor.Get();
    if (!attractor) return;
    engine::Transform& self = GetTransform();
    const engine::Vector3 at = self.Position();
    const engine::Vector3 goal = attractor->Position();
    const float dx = goal.x - at.x;
    const float dz = goal.z - at.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float step = _moveSpeed * GetWorld().GetTime().DeltaTime();
    // Snapping when the step covers the gap prevents overshoot and keeps a zero distance out of
    // the division below.
    if (distance <= step || distance <= 0.0f) {
        self.SetPosition({goal.x, at.y, goal.z});
        return;
    }
    // At speed 12 and a 0.02 s frame the step is 0.24; with 3 units left, k is 0.08.
    const float k = step / distance;
    self.SetPosition({at.x + dx * k, at.y, at.z + dz * k});
}

} // namespace game
