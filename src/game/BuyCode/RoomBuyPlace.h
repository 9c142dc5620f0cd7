#pragma once

#include "engine/core/Ref.h"
#include "game/BuyCode/BuyPlace.h"
#include "game/BuyCode/IBuyZoneSeller.h"
#include "game/Types/AnimalRoomType.h"

#include <string>

namespace engine {
class ISaveStore;
}

namespace game {

class BuyZone;
class GameLoop;
class GameTarget;
class OpenedAnimalsData;
struct AnimalTypeToRoomTypeData;

/// Sells an animal room. Paying it opens every animal kind of the room (the rooms progress controller
/// then makes the room) and the place goes. A part payment leaves the rest under "room_to_pay_{Room}".
class RoomBuyPlace : public BuyPlace, public IBuyZoneSeller {
public:
    static constexpr const char* SaveKeyFormat = "room_to_pay_";

    // Set up by the template before the object wakes.
    engine::Ref<game::GameTarget> GameTarget;
    const AnimalTypeToRoomTypeData* _animalTypeToRoomTypeData = nullptr;
    OpenedAnimalsData* _openedAnimalsData = nullptr;
    engine::ISaveStore* _store = nullptr;
    const GameLoop* _gameLoop = nullptr;

    /// Called once by the controller right after making the place: asks the saved rest or `cost`.
    void Init(AnimalRoomType roomType, int cost);
    bool CanBeBought() const override;
    AnimalRoomType RoomType() const { return _roomType; }
    std::string SaveKey() const { return SaveKeyFormat + std::string(ToString(_roomType)); }
    BuyZone* Zone() const { return _buyZone.Get(); }

    bool SellsCurrentTarget() const override;

    void OnDestroy() override;

private:
    void OnPaid();

    AnimalRoomType _roomType = AnimalRoomType::FoxRoom;
    int _cost = 0;
    engine::Ref<BuyZone> _buyZone;
    engine::EventToken _partPaid, _paid;
};

} // namespace game
