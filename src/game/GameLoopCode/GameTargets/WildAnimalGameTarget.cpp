/*
 * Listens to the loop's Passed event while enabled and retires itself when the passed type is its
 * own.
 */
#include "game/GameLoopCode/GameTargets/WildAnimalGameTarget.h"

#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/Pointer.h"

namespace game {

void WildAnimalGameTarget::OnEnable() {
    GameTarget::OnEnable();
    _passed = Loop().Passed.Subscribe([this](GameTargetType type) { OnPassed(type); });
}

void WildAnimalGameTarget::OnDisable() {
    GameTarget::OnDisable();
    Loop().Passed.Unsubscribe(_passed);
}

void WildAnimalGameTarget::OnPassed(GameTargetType type) {
    if (type != TargetType()) return;
    // With the type cleared, a later pass of the same type no longer matches here.
    AssignTargetType(GameTargetType::None);
    SetActiveFlag(false);
    if (WithPointer()) PointerOf()->Hide();
}

} // namespace game
