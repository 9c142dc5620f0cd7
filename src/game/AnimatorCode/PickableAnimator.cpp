/*
 * Animates an item around a stored base pose. Start captures the pose, and Update writes position
 * and scale as base plus or times a wave of game time, so these two do not drift; the spin instead
 * builds on the current rotation frame by frame.
 */
#include "game/AnimatorCode/PickableAnimator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace game {

float PickableAnimator::YOffsetAt(double t, float amplitude, float period) {
    // A zero period would divide by zero below.
    if (period == 0.0f) return 0.0f;
    return amplitude * static_cast<float>(std::sin(2.0 * engine::Pi * t / period));
}

float PickableAnimator::ScaleFactorAt(double t, float min, float max, float period) {
    if (period == 0.0f) return 1.0f;
    // Maps the sine from -1..1 to 0..1. With range 0.5 to 1.5 and period 5, the factor is 1.0 at t
    // = 0 and 1.5 at t = 1.25.
    const float f =
        std::clamp((static_cast<float>(std::sin(2.0 * engine::Pi * t / period)) + 1.0f) / 2.0f, 0.0f, 1.0f);
    return min + (max - min) * f;
}

void PickableAnimator::UpdateDefaultValues() {
    const auto& t = GetTransform();
    _basePosition = t.LocalPosition();
    _baseRotation = t.LocalRotation();
    _baseScale = t.LocalScale();
}

void PickableAnimator::Start() {
    UpdateDefaultValues();
}

void PickableAnimator::Update() {
    auto& tr = GetTransform();
    const auto& time = GetWorld().GetTime();
    const double t = time.TimeSinceStart();
    if (_animateYOffset)
        tr.SetLocalPosition(_basePosition +
                            engine::Vector3(0, YOffsetAt(t, yOffsetAmplitude, yOffsetCycleDuration), 0));
    if (_animateScale)
        tr.SetLocalScale(_baseScale * ScaleFactorAt(t, scaleMin, scaleMax, scaleCycleDuration));
    if (_animateRotation) {
        const engine::Vector3 step = _rotationSpeedsInDegreePerSecond * time.DeltaTime();
        // Rotate applies the step to the item itself; the other branch multiplies it on the left,
        // which turns about the world axes.
        if (_rotationType == RotationType::SelfAxis)
            tr.Rotate(step);
        else
            tr.SetRotation(engine::EulerToQuaternion(step) * tr.Rotation());
    }
}

} // namespace game
