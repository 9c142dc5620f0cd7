#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class SceneObject;
}

namespace game {

/// An on-screen pointer that bobs between its rest position and rest + offset while shown.
class PointerUI : public engine::Component {
public:
    /// The visible part (shown and hidden); usually a child of the pointer.
    engine::Ref<engine::SceneObject> Visual;
    bool Visible() const;

    void SetMotion(const engine::Vector3& offset, float duration, engine::Ease ease) {
        _offset = offset;
        _duration = duration;
        _ease = ease;
    }

    /// The first call takes the current local position as the rest position; every call restarts the bob
    /// from it.
    void Show();
    void Hide();

    void OnDestroy() override;

private:
    engine::Vector3 _offset{0, 30, 0};
    float _duration = 0.5f;
    engine::Ease _ease = engine::Ease::InOutSine;
    engine::Vector3 _startLocalPosition{0};
    bool _firstShow = true;
};

} // namespace game
