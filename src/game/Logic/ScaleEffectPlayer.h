#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace game {

/// Scales its object back and forth between two local scales for ever, from the first frame.
class ScaleEffectPlayer : public engine::Component {
public:
    void Setup(const engine::Vector3& minScale, const engine::Vector3& maxScale, float duration,
               engine::Ease ease) {
        _minScale = minScale;
        _maxScale = maxScale;
        _duration = duration;
        _ease = ease;
    }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Vector3 _minScale{0.9f};
    engine::Vector3 _maxScale{1.1f};
    float _duration = 1.0f;
    engine::Ease _ease = engine::Ease::InOutSine;
};

} // namespace game
