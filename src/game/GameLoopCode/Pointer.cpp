#include "game/GameLoopCode/Pointer.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/UI/ImagesVisibilityController.h"

namespace game {

void Pointer::Awake() {
    // An idle target shows no arrow.
    if (_arrowImage) _arrowImage->FastHide();
}

void Pointer::Start() {
    RememberRestPosition();
}

void Pointer::RememberRestPosition() {
    // The target may show the pointer from its own first frame, before this one's.
    if (!_startLocalPosition) _startLocalPosition = GetTransform().LocalPosition();
}

void Pointer::Show() {
    RememberRestPosition();
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(*_startLocalPosition);
    engine::Tweens::Kill(t);
    engine::Tweens::LocalMove(t, *_startLocalPosition + _offset, _duration)
        .SetEase(_ease)
        .SetLoops(-1, engine::LoopType::Yoyo);
    if (_arrowImage) _arrowImage->SmoothShow();
}

void Pointer::Hide() {
    if (_arrowImage) _arrowImage->SmoothHide();
    engine::Tweens::Kill(GetTransform());
}

void Pointer::OnDestroy() {
    engine::Tweens::Kill(GetTransform());
}

} // namespace game
