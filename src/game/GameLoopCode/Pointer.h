#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/UI/ImagesVisibilityController.h"

#include <optional>

namespace game {

/// The bobbing world arrow over a game target: it fades in and bobs while the target is current.
class Pointer : public engine::Component {
public:
    /// The visible arrow; its world position is what the on-screen test of the target uses.
    engine::Ref<engine::Transform> Arrow;

    void SetArrowImage(ImagesVisibilityController* images) { _arrowImage = images; }
    /// The bob: from the rest position to rest + offset and back, `duration` seconds each way.
    void SetBob(const engine::Vector3& offset, float duration, engine::Ease ease) {
        _offset = offset;
        _duration = duration;
        _ease = ease;
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Back to the rest position, bob for ever, fade the arrow in.
    void Show();
    /// Fade the arrow out and stop bobbing where it is.
    void Hide();

    /// The pointer's rest position, known from its first frame or its first Show, whichever is earlier.
    std::optional<engine::Vector3> StartLocalPosition() const { return _startLocalPosition; }

private:
    void RememberRestPosition();

    engine::Ref<ImagesVisibilityController> _arrowImage;
    engine::Vector3 _offset{0, 0.5f, 0};
    float _duration = 0.5f;
    engine::Ease _ease = engine::Ease::InOutSine;
    std::optional<engine::Vector3> _startLocalPosition;
};

} // namespace game
