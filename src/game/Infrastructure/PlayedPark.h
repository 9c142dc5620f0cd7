#pragma once

#include "engine/core/World.h"

namespace game {

class GameLoop;
class MoneyCounter;

/// The park a run plays, as its player sees it: the target queue and the wallet on the screen. The run's
/// set-up adds it to the World beside the settings that own both, so code above the game (the autoplayer)
/// reads the run without knowing how it was built.
class PlayedPark final : public engine::System {
public:
    PlayedPark(GameLoop& loop, MoneyCounter& wallet) : _loop(loop), _wallet(wallet) {}

    GameLoop& Loop() const { return _loop; }
    MoneyCounter& Wallet() const { return _wallet; }

private:
    GameLoop& _loop;
    MoneyCounter& _wallet;
};

} // namespace game
