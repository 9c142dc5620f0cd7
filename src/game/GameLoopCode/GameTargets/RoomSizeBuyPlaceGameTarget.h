#pragma once

#include "engine/core/Ref.h"
#include "game/GameLoopCode/GameTarget.h"

namespace game {

class BuyPlace;

/// The target on a room's size buy place: achieved when the next size is bought.
class RoomSizeBuyPlaceGameTarget : public GameTarget {
public:
    // Set up by the template before the object wakes.
    engine::Ref<BuyPlace> _roomSizeBuyPlace;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken _bought;
};

} // namespace game
