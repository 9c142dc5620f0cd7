#pragma once

#include "engine/core/World.h"
#include "game/Infrastructure/Settings.h"

namespace game {

/// The park a run plays, as its player sees it: the target queue, the wallet on the screen, the animals
/// and workers opened. The run's set-up adds it to the World beside the settings that own the park, so code
/// above the game (the autoplayer) reads the run without knowing how it was built.
class PlayedPark final : public engine::System {
public:
    explicit PlayedPark(ParkSettings& park) : _park(park) {}

    ParkSettings& Park() const { return _park; }
    GameLoop& Loop() const { return _park.GameLoop; }
    MoneyCounter& Wallet() const { return _park.MoneyCounter; }

private:
    ParkSettings& _park;
};

} // namespace game
