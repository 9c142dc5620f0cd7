/*
 * Points an arrow at the game loop's current target and shows it only while that target is
 * achievable and off screen. TargetActivated drives it: an achievable target becomes _gameTarget
 * and its visibility events switch the arrow, while an unachievable one is put in
 * _unsubscribeTargets until it reports that it has become possible. Update does nothing but turn
 * the arrow.
 */
#include "game/Units/HeroCode/HeroGameLoopHinter.h"

#include "engine/core/Transform.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/UI/ImagesVisibilityController.h"

#include <cmath>

namespace game {

void HeroGameLoopHinter::Setup(engine::Transform& arrow, ImagesVisibilityController& arrowVisibility,
                               GameLoop& loop) {
    _arrow = arrow;
    _arrowVisibilityController = arrowVisibility;
    _gameLoop = &loop;
}

void HeroGameLoopHinter::OnEnable() {
    if (!_gameLoop) return;
    _activated = _gameLoop->TargetActivated.Subscribe(
        [this](GameTarget& target, bool, bool withPointer) { OnTargetActivated(&target, withPointer); });
    _finished = _gameLoop->Finished.Subscribe([this] { Reset(); });
}

void HeroGameLoopHinter::OnDisable() {
    if (!_gameLoop) return;
    _gameLoop->TargetActivated.Unsubscribe(_activated);
    _gameLoop->Finished.Unsubscribe(_finished);
}

void HeroGameLoopHinter::OnDestroy() {
    StopVisibilityEvents();
    // The handlers capture this object, so the ones on waiting targets must go too; OnDisable
    // leaves them in place.
    for (auto& [target, token] : _unsubscribeTargets)
        if (auto* t = target.Get()) t->AchieveBecamePossible.Unsubscribe(token);
    _unsubscribeTargets.clear();
}

void HeroGameLoopHinter::Start() {
    // Hides without a fade, so the arrow is not seen fading out at the start. A target that was
    // activated before Start keeps its arrow.
    if (_gameLoop && _gameLoop->CurrentTargetType == GameTargetType::None && !_gameTarget) Hide(false);
}

void HeroGameLoopHinter::Update() {
    const GameTarget* target = _gameTarget.Get();
    engine::Transform* arrow = _arrow.Get();
    if (!target || !arrow) return;
    engine::Vector3 to = target->GetTransform().Position() - GetTransform().Position();
    // Only the horizontal direction counts: an offset of (3, 5, 4) turns the arrow toward (3, 0,
    // 4). Within about a thousandth of a unit there is no usable direction, and the arrow keeps
    // its last rotation.
    to.y = 0;
    if (to.x * to.x + to.z * to.z < 1e-6f) return;
    arrow->SetRotation(engine::LookRotation(to, engine::Vec3::Up));
}

void HeroGameLoopHinter::Show() {
    _shown = true;
    if (auto* v = _arrowVisibilityController.Get()) v->SmoothShow();
}

void HeroGameLoopHinter::Hide(bool smooth) {
    _shown = false;
    auto* v = _arrowVisibilityController.Get();
    if (!v) return;
    if (smooth)
        v->SmoothHide();
    else
        v->FastHide();
}

void HeroGameLoopHinter::StopVisibilityEvents() {
    if (auto* t = _gameTarget.Get()) {
        t->BecomeVisible.Unsubscribe(_visible);
        t->BecomeInvisible.Unsubscribe(_invisible);
    }
    _visible = {};
    _invisible = {};
}

void HeroGameLoopHinter::OnTargetActivated(GameTarget* target, bool withPointer) {
    if (!target || !withPointer) {
        Reset();
        return;
    }
    // The subscriptions are ended through _gameTarget, so this must run before the reference is
    // reset or replaced.
    StopVisibilityEvents();
    _gameTarget.Reset();
    if (target->CanBeAchieved()) {
        _gameTarget.Reset(target);
        if (target->IsVisible())
            Hide();
        else
            Show();
        _invisible = target->BecomeInvisible.Subscribe([this] { Show(); });
        _visible = target->BecomeVisible.Subscribe([this] { Hide(); });
        return;
    }
    Hide();
    // A target activated again while it waits must not get a second handler, or it would be
    // handled twice once possible.
    for (const auto& entry : _unsubscribeTargets)
        if (entry.first.Get() == target) return; // already waiting for it
    engine::Ref<GameTarget> ref(target);
    engine::EventToken token =
        target->AchieveBecamePossible.Subscribe([this, ref](GameTarget& t, bool, bool pointer) {
            for (auto it = _unsubscribeTargets.begin(); it != _unsubscribeTargets.end(); ++it) {
                if (it->first.Get() != &t) continue;
                t.AchieveBecamePossible.Unsubscribe(it->second);
                // Erasing invalidates the iterator, hence the break. The entry goes before
                // OnTargetActivated runs, so a target that still cannot be achieved can be put on
                // the waiting list again.
                _unsubscribeTargets.erase(it);
                break;
            }
            OnTargetActivated(&t, pointer);
        });
    _unsubscribeTargets.emplace_back(ref, token);
}

void HeroGameLoopHinter::Reset() {
    Hide();
    StopVisibilityEvents();
    _gameTarget.Reset();
}

} // namespace game
