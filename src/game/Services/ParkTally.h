#pragma once

#include "engine/core/World.h"

namespace game {

/// Counts what the park's own life did, for the welcome-back panel: the game's units report to it when the
/// world has one.
class ParkTally final : public engine::System {
public:
    int AnimalsSold = 0;      ///< visitors who paid at a desk
    int MoneyPaid = 0;        ///< what they paid
    int SettledByWorkers = 0; ///< animals a worker brought into a room
    int SettledByKeeper = 0;  ///< animals the keeper brought in (he may stand in a settle zone)

    static void Sold(engine::World& world, int amount) {
        if (ParkTally* t = world.GetSystem<ParkTally>()) {
            ++t->AnimalsSold;
            t->MoneyPaid += amount;
        }
    }
    static void Settled(engine::World& world, bool byKeeper) {
        if (ParkTally* t = world.GetSystem<ParkTally>())
            ++(byKeeper ? t->SettledByKeeper : t->SettledByWorkers);
    }
    void Reset() { *this = ParkTally(); }
};

} // namespace game
