/*
 * Turns a trigger zone's enter and leave events into timed catches. Entering starts a delayed
 * finish call; leaving lets that call run on and starts a second delayed call that aborts the
 * catch, which coming back in time cancels. Butterflies that cannot start yet wait in
 * _butterfliesInZone, whose front is tried by TryNext after a catch starts, finishes or is
 * aborted, and when Update notices a destroyed one. The lists hold references that turn null when
 * a butterfly is destroyed, so ForgetDead clears them before they are used to pick the next.
 */
#include "game/Units/HeroCode/HeroButterflyCatcher.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/Animals/Butterfly.h"
#include "game/Logic/TriggerListener.h"
#include "game/Services/DelayedCall.h"
#include "game/Units/CatchSettings.h"
#include "game/Units/HeroCode/HeroCatcher.h"

#include <algorithm>

namespace game {

void HeroButterflyCatcher::Setup(TriggerListener& catchZone, HeroCatcher& heroCatcher,
                                 const CatchSettings& settings) {
    const bool listening = IsActiveAndEnabled();
    // OnDisable reaches the zone through _catchZone, so the old subscriptions must end before that
    // field is replaced. A disabled catcher just stores the new values and subscribes at its next
    // OnEnable.
    if (listening) OnDisable();
    _catchZone = catchZone;
    _heroCatcher = heroCatcher;
    _settings = &settings;
    if (listening) OnEnable();
}

float HeroButterflyCatcher::CatchTime() const {
    return _settings ? _settings->CatchTime : 1.0f;
}

void HeroButterflyCatcher::OnEnable() {
    if (!_catchZone) return;
    _entered = _catchZone->Entered.Subscribe([this](engine::Collider& c) { OnEntered(c); });
    _canceled = _catchZone->Canceled.Subscribe([this](engine::Collider& c) { OnCanceled(c); });
}

void HeroButterflyCatcher::OnDisable() {
    if (!_catchZone) return;
    _catchZone->Entered.Unsubscribe(_entered);
    _catchZone->Canceled.Unsubscribe(_canceled);
}

bool HeroButterflyCatcher::Contains(const List& list, const Butterfly& butterfly) {
    return std::any_of(list.begin(), list.end(),
                       [&butterfly](const auto& r) { return r.Get() == &butterfly; });
}

void HeroButterflyCatcher::Erase(List& list, const Butterfly& butterfly) {
    auto it =
        std::find_if(list.begin(), list.end(), [&butterfly](const auto& r) { return r.Get() == &butterfly; });
    if (it != list.end()) list.erase(it);
}

std::vector<Butterfly*> HeroButterflyCatcher::Alive(const List& list) {
    std::vector<Butterfly*> out;
    for (const auto& r : list)
        if (r) out.push_back(r.Get());
    return out;
}

void HeroButterflyCatcher::OnEntered(engine::Collider& collider) {
    if (!_heroCatcher || !_heroCatcher->CanCatch()) return;
    auto* butterfly = collider.Owner().GetComponent<Butterfly>();
    if (!butterfly) return;
    if (CanStartCatch(*butterfly)) {
        StartCatch(*butterfly);
        return;
    }
    // An abort target still has its catch running, which is why CanStartCatch refuses it; coming
    // back resumes that catch instead of starting a second one.
    if (Contains(_abortTargets, *butterfly) && _catchZone && _catchZone->IsInZone(butterfly->Owner())) {
        ContinueCatch(*butterfly);
        return;
    }
    if (!Contains(_butterfliesInZone, *butterfly)) _butterfliesInZone.emplace_back(butterfly);
}

bool HeroButterflyCatcher::CanStartCatch(const Butterfly& butterfly) const {
    return !butterfly.IsCaught() && !butterfly.IsCatching() && !Contains(_abortTargets, butterfly);
}

void HeroButterflyCatcher::StartCatch(Butterfly& butterfly) {
    const float time = CatchTime();
    // Must come before TryNext below: the front butterfly stays in the waiting list while it is
    // caught, and the recursion between StartCatch and TryNext stops only because CanStartCatch
    // then refuses it.
    butterfly.OnStartCatching(time);
    _catchingButterflies.emplace_back(butterfly);
    // The delayed call holds a Ref, not a pointer, since the butterfly may be destroyed before the
    // time is up; the call then does nothing.
    engine::Ref<Butterfly> target(butterfly);
    engine::RoutineHandle handle = StartRoutine(DelayedCall(
        [this, target] {
            if (Butterfly* b = target.Get()) FinishCatching(*b);
        },
        time));
    _finishCalls.emplace_back(target, handle);
    TryNext();
}

void HeroButterflyCatcher::TryNext() {
    ForgetDead();
    if (_butterfliesInZone.empty()) return;
    Butterfly* first = _butterfliesInZone.front().Get();
    if (first && CanStartCatch(*first)) StartCatch(*first);
}

void HeroButterflyCatcher::OnCanceled(engine::Collider& collider) {
    auto* butterfly = collider.Owner().GetComponent<Butterfly>();
    if (!butterfly) return;
    // The finish call is not stopped here, so the earlier deadline wins. With the fallback times
    // of 1.0 s to catch and 0.5 s of grace, leaving after 0.3 s aborts at 0.8 s, while leaving
    // after 0.7 s still ends in a catch at 1.0 s.
    if (Contains(_catchingButterflies, *butterfly)) {
        _startAbort = GetWorld().GetTime().TimeSinceStart();
        if (!Contains(_abortTargets, *butterfly)) _abortTargets.emplace_back(butterfly);
        // A second leave before coming back keeps one pending abort, timed from the first.
        if (std::none_of(_abortCalls.begin(), _abortCalls.end(),
                         [butterfly](const auto& c) { return c.first.Get() == butterfly; })) {
            engine::Ref<Butterfly> target(butterfly);
            const float delay = _settings ? _settings->AbortDelay : 0.5f;
            engine::RoutineHandle handle = StartRoutine(DelayedCall(
                [this, target] {
                    if (Butterfly* b = target.Get()) AbortCatching(*b);
                },
                delay));
            _abortCalls.emplace_back(target, handle);
        }
    }
    Erase(_butterfliesInZone, *butterfly);
}

void HeroButterflyCatcher::ContinueCatch(Butterfly& butterfly) {
    Erase(_abortTargets, butterfly);
    CancelAndForget(_abortCalls, butterfly);
    // The subtraction is done in double and only the short difference is narrowed to float, which
    // keeps it exact enough late in a long session.
    butterfly.AddDuration(static_cast<float>(GetWorld().GetTime().TimeSinceStart() - _startAbort));
}

void HeroButterflyCatcher::CancelAndForget(Calls& calls, const Butterfly& butterfly) {
    auto it = std::find_if(calls.begin(), calls.end(),
                           [&butterfly](const auto& c) { return c.first.Get() == &butterfly; });
    if (it == calls.end()) return;
    // The handle is copied out because erasing the entry invalidates the iterator. Finish and
    // abort get here from the very routine that is being stopped, so the bookkeeping is done
    // before StopRoutine.
    engine::RoutineHandle handle = it->second;
    calls.erase(it);
    StopRoutine(handle);
}

void HeroButterflyCatcher::FinishCatching(Butterfly& butterfly) {
    // All records go before OnFinishCatching, because the butterfly removes itself there and
    // should leave no pending call or list entry behind.
    Erase(_abortTargets, butterfly);
    CancelAndForget(_finishCalls, butterfly);
    CancelAndForget(_abortCalls, butterfly);
    Erase(_butterfliesInZone, butterfly);
    Erase(_catchingButterflies, butterfly);
    // The butterfly drops its money and removes itself.
    butterfly.OnFinishCatching();
    TryNext();
}

void HeroButterflyCatcher::AbortCatching(Butterfly& butterfly) {
    CancelAndForget(_finishCalls, butterfly);
    CancelAndForget(_abortCalls, butterfly);
    Erase(_abortTargets, butterfly);
    if (butterfly.IsCaught()) return;
    butterfly.OnAbortCatching();
    // A butterfly that is back inside when its abort fires returns to the waiting list and may be
    // caught anew, from the full catch time.
    if (_catchZone && _catchZone->IsInZone(butterfly.Owner())) {
        if (!Contains(_butterfliesInZone, butterfly)) _butterfliesInZone.emplace_back(butterfly);
    } else {
        Erase(_butterfliesInZone, butterfly);
    }
    // Has to precede TryNext, which may start this same butterfly again and add a fresh entry to
    // the list.
    Erase(_catchingButterflies, butterfly);
    TryNext();
}

void HeroButterflyCatcher::ForgetDead() {
    auto dead = [](const auto& r) { return !r; };
    std::erase_if(_butterfliesInZone, dead);
    std::erase_if(_catchingButterflies, dead);
    std::erase_if(_abortTargets, dead);
    for (Calls* calls : {&_finishCalls, &_abortCalls}) {
        // Routines are stopped before their entries are erased, since the entry holds the only
        // handle kept here.
        for (auto& [b, handle] : *calls)
            if (!b) StopRoutine(handle);
        std::erase_if(*calls, [](const auto& c) { return !c.first; });
    }
}

void HeroButterflyCatcher::Update() {
    // A butterfly removed during its catch (its meadow cleared) leaves the bookkeeping at once.
    const std::size_t before = _catchingButterflies.size() + _butterfliesInZone.size();
    // ForgetDead only removes, so a changed total means that a butterfly died and the next one may
    // get its turn.
    ForgetDead();
    if (_catchingButterflies.size() + _butterfliesInZone.size() != before) TryNext();
}

} // namespace game
