#pragma once

#include "game/Units/UnitCatcher.h"

namespace game {

class GameLoop;

/// The keeper's catch ring: a finished catch also passes the catching target of the tutorial.
class HeroCatcher : public UnitCatcher {
public:
    void SetGameLoop(GameLoop* loop) { _gameLoop = loop; }

protected:
    void FinishCatching(WildAnimal& animal) override;

private:
    GameLoop* _gameLoop = nullptr;
};

} // namespace game
