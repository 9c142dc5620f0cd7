/*
 * Drives all progress assets through one fixed sequence in Awake: load, reset if the game is still
 * new, subscribe saving, then announce. Bootstrapper waits for that announcement before it goes on
 * to a park.
 */
#include "game/Infrastructure/ProgressSaver.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/ISaveStore.h"
#include "engine/platform/Log.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/GameLoopProgress.h"

namespace game {

void ProgressSaver::AddAsset(std::unique_ptr<IProgressAsset> asset) {
    ZOO_ASSERT(!IsAwake(), "progress assets are added before the saver starts");
    _assets.push_back(std::move(asset));
}

void ProgressSaver::Awake() {
    GetWorld().Scenes().KeepAcrossLoads(Owner());
    ZOO_ASSERT(_store != nullptr, "ProgressSaver needs a save store");
    ZOO_ASSERT(_gameLoop != nullptr, "ProgressSaver needs the game loop");
    auto loopProgress = std::make_unique<GameLoopProgress>(*_gameLoop);
    // Stays valid after the move below, which hands over ownership without moving the object
    // itself.
    const GameLoopProgress& loopState = *loopProgress;
    _assets.push_back(std::move(loopProgress));

    if (_startNewGame) _store->DeleteAll();
    for (auto& asset : _assets)
        asset->Load(*_store);

    // Still at the first target: this start is a new game, whatever the store holds. A mended loop that
    // has passed targets only looks like one: its progress stays.
    const bool mendedWithProgress = loopState.Repaired() && !_gameLoop->PassedTargets.empty();
    // The empty test guards front(). With the progression {A, B}, a current A is wiped as a new
    // game, but an A that came from a mend with B already passed is kept.
    if (_gameLoop->TargetsQueue.empty() ||
        (_gameLoop->CurrentTargetType == _gameLoop->TargetsQueue.front() && !mendedWithProgress)) {
        _store->DeleteAll();
        for (auto& asset : _assets)
            asset->Reset();
    }

    // Saving starts only after loading and resetting, so change events raised by those steps do
    // not write to the store.
    for (auto& asset : _assets)
        asset->SubscribeSaving(*_store);
    _subscribed = true;

    // Set before the event, so a listener that asks IsInitialized gets true.
    _isInitialized = true;
    Initialized.Raise();
}

void ProgressSaver::OnDestroy() {
    if (!_subscribed) return;
    for (auto& asset : _assets)
        asset->UnsubscribeSaving();
    _subscribed = false;
}

} // namespace game
