#include "game/GameLoopCode/GameLoopCorrector.h"

#include "game/GameLoopCode/GameLoop.h"

namespace game {

void GameLoopCorrector::Awake() {
    if (!_gameLoop) return;
    // The animals led to the room are not saved, so the settle target cannot be finished after a restart.
    if (_gameLoop->CurrentTargetType == GameTargetType::SettleToFoxRoom) _gameLoop->RollBackTarget();
}

} // namespace game
