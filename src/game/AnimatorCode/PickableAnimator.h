#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

/// The idle look of an item waiting to be picked up: a bob, a pulse and a spin. Bob and pulse are
/// functions of game time, so items that started at different moments move in step.
class PickableAnimator : public engine::Component {
public:
    enum class RotationType { SelfAxis = 0, WorldAxis = 1 };

    bool _animateRotation = true;
    bool _animateScale = true;
    bool _animateYOffset = true;
    RotationType _rotationType = RotationType::SelfAxis;
    engine::Vector3 _rotationSpeedsInDegreePerSecond{0, 0, 0};
    float scaleMin = 0.5f;
    float scaleMax = 1.5f;
    float scaleCycleDuration = 5.0f;   ///< seconds; 0 = no pulse
    float yOffsetAmplitude = 1.0f;     ///< local units
    float yOffsetCycleDuration = 5.0f; ///< seconds; 0 = no bob

    /// Takes the current local pose as the base of the animation (first frame, and when money lands).
    void UpdateDefaultValues();

    void Start() override;
    void Update() override;

    /// Bob height at game time `t` for an amplitude and period.
    static float YOffsetAt(double t, float amplitude, float period);
    /// Scale factor at game time `t` for a range and period.
    static float ScaleFactorAt(double t, float min, float max, float period);

private:
    engine::Vector3 _basePosition{0};
    engine::Quaternion _baseRotation{1, 0, 0, 0};
    engine::Vector3 _baseScale{1};
};

} // namespace game
