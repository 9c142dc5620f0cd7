#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace game {

/// Moves its object back and forth between two local positions for ever, from the first frame.
class MoveEffectPlayer : public engine::Component {
public:
    void Setup(const engine::Vector3& startPosition, const engine::Vector3& finishPosition, float duration,
               engine::Ease ease) {
        _startPosition = startPosition;
        _finishPosition = finishPosition;
        _duration = duration;
        _ease = ease;
    }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Vector3 _startPosition{0};
    engine::Vector3 _finishPosition{0, 0.3f, 0};
    float _duration = 1.0f;
    engine::Ease _ease = engine::Ease::InOutSine;
};

} // namespace game
