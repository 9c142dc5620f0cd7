/*
 * Endless tween effects on a component's own transform: moving, scaling and spinning. The first
 * two begin in Start, while the spin waits for Play and relies on the rotation saved in Awake.
 * Each kills its tweens on destruction, since an endless loop does not end by itself.
 */
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/Logic/MoveEffectPlayer.h"
#include "game/Logic/RotationEffectPlayer.h"
#include "game/Logic/ScaleEffectPlayer.h"

namespace game {

void MoveEffectPlayer::Start() {
    auto& t = GetTransform();
    engine::Tweens::Kill(t);
    // The tween runs from the current position, so this fixes one end of the swing. With the
    // default values y rises from 0 to 0.3 in one second and falls back in the next.
    t.SetLocalPosition(_startPosition);
    engine::Tweens::LocalMove(t, _finishPosition, _duration)
        .SetEase(_ease)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void MoveEffectPlayer::OnDestroy() {
    engine::Tweens::Kill(GetTransform());
}

void ScaleEffectPlayer::Start() {
    auto& t = GetTransform();
    engine::Tweens::Kill(t);
    t.SetLocalScale(_minScale);
    engine::Tweens::Scale(t, _maxScale, _duration).SetEase(_ease).SetLoops(-1, engine::LoopType::Yoyo);
}

void ScaleEffectPlayer::OnDestroy() {
    engine::Tweens::Kill(GetTransform());
}

void RotationEffectPlayer::Awake() {
    _defaultRotation = GetTransform().LocalRotation();
}

void RotationEffectPlayer::Play() {
    auto& t = GetTransform();
    engine::Tweens::Kill(t, true);
    // Replaying begins from the remembered rotation, wherever the previous spin had got to.
    t.SetLocalRotation(_defaultRotation);
    // Euler angles are interpolated as written (a rotation tween would take the shortest way and make a
    // full turn a standstill); the spin is applied on top of the remembered rotation's own angles.
    const engine::Vector3 from = engine::QuaternionToEuler(_defaultRotation);
    const engine::Vector3 to = _targetRotation;
    engine::Transform* target = &t;
    engine::Tweens::Float(t, 0.0f, 1.0f, _duration,
                          [target, from, to](float k) {
                              // The target holds end angles, not an amount to add: from y 90 to y
                              // 360, halfway gives 225. A lap joins the next without a jump when
                              // both ends differ by whole turns.
                              target->SetLocalRotation(engine::EulerToQuaternion(from + (to - from) * k));
                          })
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void RotationEffectPlayer::Stop() {
    engine::Tweens::Kill(GetTransform(), true);
}

void RotationEffectPlayer::OnDestroy() {
    engine::Tweens::Kill(GetTransform());
}

} // namespace game
