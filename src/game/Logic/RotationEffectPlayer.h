#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

/// Spins its object from its remembered local rotation to a target rotation (Euler degrees, taken
/// literally, so (0, 360, 0) is one full turn), restarting every loop, while played.
class RotationEffectPlayer : public engine::Component {
public:
    void Setup(const engine::Vector3& targetRotation, float duration) {
        _targetRotation = targetRotation;
        _duration = duration;
    }

    void Awake() override;
    void OnDestroy() override;

    /// Completes and stops any tween on the transform, restores the remembered rotation, then spins.
    void Play();
    /// Completes and stops any tween on the transform.
    void Stop();

private:
    engine::Vector3 _targetRotation{0, 360, 0};
    float _duration = 1.0f;
    engine::Quaternion _defaultRotation{1, 0, 0, 0};
};

} // namespace game
