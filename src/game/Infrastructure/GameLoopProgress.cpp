#include "game/Infrastructure/GameLoopProgress.h"

#include "engine/platform/ISaveStore.h"
#include "game/GameLoopCode/GameLoop.h"

namespace game {

GameLoopProgress::~GameLoopProgress() {
    UnsubscribeSaving();
}

void GameLoopProgress::Load(const engine::ISaveStore& store) {
    if (!store.Exists(GameLoop::CurrentTargetSaveKey)) {
        _loop.ResetProgress();
        return;
    }
    _loop.CurrentTargetType = store.LoadEnum<GameTargetType>(GameLoop::CurrentTargetSaveKey);
    _loop.CurrentTargetsQueue = store.LoadEnumList<GameTargetType>(GameLoop::CurrentTargetsQueueSaveKey);
    _loop.PassedTargets = store.LoadEnumList<GameTargetType>(GameLoop::PassedTargetsSaveKey);
}

void GameLoopProgress::Reset() {
    _loop.ResetProgress();
}

void GameLoopProgress::SubscribeSaving(engine::ISaveStore& store) {
    UnsubscribeSaving();
    _changed = _loop.Changed.Subscribe([this, &store] {
        store.SaveEnum(GameLoop::CurrentTargetSaveKey, _loop.CurrentTargetType);
        store.SaveEnumList(GameLoop::CurrentTargetsQueueSaveKey, _loop.CurrentTargetsQueue);
        store.SaveEnumList(GameLoop::PassedTargetsSaveKey, _loop.PassedTargets);
    });
}

void GameLoopProgress::UnsubscribeSaving() {
    _loop.Changed.Unsubscribe(_changed);
}

} // namespace game
