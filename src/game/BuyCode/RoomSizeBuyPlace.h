#pragma once

#include "engine/core/Ref.h"
#include "game/BuyCode/BuyPlace.h"
#include "game/BuyCode/IBuyZoneSeller.h"
#include "game/Types/GameTargetType.h"

#include <string>

namespace engine {
class ISaveStore;
class SceneObject;
} // namespace engine

namespace game {

class AnimalRoom;
class BuyZone;
class GameLoop;
class GameTarget;
struct AnimalRoomSizeData;
struct RoomsSizeData;

/// Sells the next size of its room, size after size, until the largest. It is offered from the moment
/// its ShowBefore target is current or passed; what is still to pay for the next size is kept under
/// "room_size_to_pay_{Room}".
class RoomSizeBuyPlace : public BuyPlace, public IBuyZoneSeller {
public:
    static constexpr const char* SaveKeyFormat = "room_size_to_pay_";

    // Set up by the template before the object wakes.
    engine::Ref<game::GameTarget> GameTarget;
    engine::Ref<engine::SceneObject> _model;
    engine::Ref<AnimalRoom> _animalRoom;
    GameTargetType _showBefore = GameTargetType::None;
    GameLoop* _gameLoop = nullptr;
    const RoomsSizeData* _roomsSizeData = nullptr;
    engine::ISaveStore* _store = nullptr;

    /// The amount asked when the place was last offered.
    int Cost = 0;
    bool Offered() const { return _initialized; }
    std::string SaveKey() const;
    BuyZone* Zone() const { return _buyZone.Get(); }

    bool CanBeBought() const override;
    bool SellsCurrentTarget() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Offer();
    void OnPaid();
    /// The room has its largest size and the place goes: a size target still to come can never be met on
    /// it any more, so it counts as done (passed now if current, struck from the queue otherwise).
    void RetireAtLargestSize();
    bool ShowBeforeReached() const;
    int NextCost() const;

    const AnimalRoomSizeData* _roomData = nullptr;
    engine::Ref<BuyZone> _buyZone;
    bool _initialized = false;
    engine::EventToken _partPaid, _paid, _roomInitialized, _newTarget;
    bool _listensToLoop = false;
};

} // namespace game
