#pragma once

#include "engine/core/Ref.h"
#include "game/GameLoopCode/GameTarget.h"

namespace game {

class AnimalRoom;

/// The target on a room: achieved by any animal settled into it (the first settling of the tutorial).
class AnimalRoomGameTarget : public GameTarget {
public:
    // Set up by the template before the object wakes.
    engine::Ref<AnimalRoom> _animalRoom;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken _settled;
};

} // namespace game
