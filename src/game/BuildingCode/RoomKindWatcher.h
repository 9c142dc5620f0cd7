#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Types/AnimalRoomType.h"

#include <functional>

namespace game {

class AnimalRoom;
class Building;

/// Calls back once with the first room of its kind that the building has or gets, bought now or rebuilt
/// from the saves: for what stands beside a room that may not exist yet (the car's call button).
class RoomKindWatcher final : public engine::Component {
public:
    struct References {
        game::Building* Building = nullptr;
        AnimalRoomType RoomType = AnimalRoomType::FoxRoom;
        std::function<void(AnimalRoom&)> Found;
    };
    /// Set up by the template before the object is enabled.
    void SetReferences(References references);

    bool HasFound() const { return _found; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Consider(AnimalRoom& room);

    engine::Ref<game::Building> _building;
    AnimalRoomType _roomType = AnimalRoomType::FoxRoom;
    std::function<void(AnimalRoom&)> _onFound;
    bool _found = false;
    engine::EventToken _added;
};

} // namespace game
