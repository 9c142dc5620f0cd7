/*
 * Bobs a transform around a remembered rest position with an endless yoyo tween, started by Show
 * and killed by Hide or OnDestroy.
 */
#include "game/UI/PointerUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

bool PointerUI::Visible() const {
    return Visual && Visual->ActiveSelf();
}

void PointerUI::Show() {
    auto& t = GetTransform();
    if (_firstShow) {
        _firstShow = false;
        _startLocalPosition = t.LocalPosition();
    }
    // The tween starts from the current position, so without this reset a repeated Show would bob
    // from wherever the last one stopped.
    t.SetLocalPosition(_startLocalPosition);
    engine::Tweens::Kill(t);
    engine::Tweens::LocalMove(t, _startLocalPosition + _offset, _duration)
        .SetEase(_ease)
        .SetLoops(-1, engine::LoopType::Yoyo);
    if (Visual) Visual->SetActive(true);
}

void PointerUI::Hide() {
    if (Visual) Visual->SetActive(false);
    engine::Tweens::Kill(GetTransform());
}

void PointerUI::OnDestroy() {
    engine::Tweens::Kill(GetTransform());
}

} // namespace game
