/*
 * Moves the player through an ordered queue of targets by shifting entries between
 * CurrentTargetsQueue and PassedTargets, while CurrentTargetType names the one in play.
 * SetNextTarget goes forward through SetTargetPassed, RollBackTarget goes back through
 * UnSetTargetAsPassed, and both helpers leave CurrentTargetType for their caller to update.
 * Listeners run inside these calls, after the lists have changed.
 */
#include "game/GameLoopCode/GameLoop.h"

#include "engine/core/Assert.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/SDK/AnalyticsHook.h"

#include <algorithm>

namespace game {

namespace {
bool Contains(const std::vector<GameTargetType>& list, GameTargetType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}
} // namespace

bool GameLoop::IsHeroUpgrade(GameTargetType t) const {
    return Contains(HeroUpgradeGameTargets, t);
}
bool GameLoop::IsBeforehandPassable(GameTargetType t) const {
    return Contains(BeforehandPassableTargets, t);
}
bool GameLoop::IsPassed(GameTargetType t) const {
    return Contains(PassedTargets, t);
}

std::optional<GameTargetType> GameLoop::NextTargetType() const {
    auto it = std::find(CurrentTargetsQueue.begin(), CurrentTargetsQueue.end(), CurrentTargetType);
    // The end test has to come first, because stepping past end() is undefined.
    if (it == CurrentTargetsQueue.end() || std::next(it) == CurrentTargetsQueue.end()) return std::nullopt;
    return *std::next(it);
}

void GameLoop::ActivateTarget(GameTarget& target, bool withCamera, bool withPointer) {
    _announced = target;
    TargetActivated.Raise(target, withCamera, withPointer);
}

GameTarget* GameLoop::AnnouncedTarget() const {
    GameTarget* target = _announced.Get();
    return target && target->TargetType() == CurrentTargetType ? target : nullptr;
}

void GameLoop::SetTargetPassed(GameTargetType t) {
    if (t == GameTargetType::None) return;
    auto it = std::find(CurrentTargetsQueue.begin(), CurrentTargetsQueue.end(), t);
    if (it == CurrentTargetsQueue.end()) return;
    PassedTargets.push_back(t);
    CurrentTargetsQueue.erase(it);
    if (AnalyticsHook* hook = AnalyticsHook::Instance()) hook->GameTargetEvent(t, true);
    Passed.Raise(t);
    Changed.Raise();
}

void GameLoop::UnSetTargetAsPassed(GameTargetType t) {
    if (t == GameTargetType::None) return;
    auto it = std::find(PassedTargets.begin(), PassedTargets.end(), t);
    if (it != PassedTargets.end()) PassedTargets.erase(it);
    CurrentTargetsQueue.insert(CurrentTargetsQueue.begin(), t);
}

void GameLoop::SetNextTarget() {
    // Passed and a first Changed go out while CurrentTargetType still names the old target;
    // Changed follows again once it has moved on. If the current target is None or not queued,
    // nothing is struck and the front of the queue simply becomes current.
    SetTargetPassed(CurrentTargetType);
    if (CurrentTargetsQueue.empty()) {
        CurrentTargetType = GameTargetType::None;
        if (AnalyticsHook* hook = AnalyticsHook::Instance()) hook->GameLoopFinishEvent();
        Finished.Raise();
        Changed.Raise();
        return;
    }
    CurrentTargetType = CurrentTargetsQueue.front();
    if (AnalyticsHook* hook = AnalyticsHook::Instance()) hook->GameTargetEvent(CurrentTargetType, false);
    NewTargetSet.Raise(CurrentTargetType);
    Changed.Raise();
}

void GameLoop::RollBackTarget() {
    if (PassedTargets.empty()) return;
    const GameTargetType last = PassedTargets.back();
    // With A and B passed and C queued, B returns to the front: A stays passed, the queue is B, C
    // and B becomes current.
    UnSetTargetAsPassed(last);
    CurrentTargetType = CurrentTargetsQueue.front();
    NewTargetSet.Raise(last);
    Changed.Raise();
}

void GameLoop::ResetProgress() {
    ZOO_ASSERT(!TargetsQueue.empty(), "the game loop's target queue is empty");
    // A copy, so that striking targets during play leaves the authored queue whole for the next
    // reset.
    CurrentTargetsQueue = TargetsQueue;
    CurrentTargetType = TargetsQueue.front();
    PassedTargets.clear();
    Changed.Raise();
}

} // namespace game
