#pragma once

#include "engine/core/Ref.h"
#include "game/BuyCode/BuyPlace.h"
#include "game/BuyCode/IBuyZoneSeller.h"
#include "game/Types/BuildingRoomType.h"

#include <string>

namespace engine {
class ISaveStore;
}

namespace game {

class BuyZone;
class GameLoop;
class GameTarget;

/// Sells a wing of the building. It stands in the park and is shown only while the wing's target is
/// current; what is still to pay is kept under "building_room_to_pay_{Wing}".
class BuildingRoomBuyPlace : public BuyPlace, public IBuyZoneSeller {
public:
    static constexpr const char* SaveKeyFormat = "building_room_to_pay_";

    // Set up by the park before the object wakes.
    int _cost = 0;
    BuildingRoomType _wing = BuildingRoomType::LeftRoom; ///< the wing it sells
    engine::Ref<GameTarget> _gameTarget;
    GameLoop* _gameLoop = nullptr;
    engine::ISaveStore* _store = nullptr;

    std::string SaveKey() const;
    bool CanBeBought() const override;
    bool SellsCurrentTarget() const override;
    BuyZone* Zone() const { return _buyZone.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(bool shown);

    engine::Ref<BuyZone> _buyZone;
    engine::EventToken _partPaid, _paid, _newTarget;
};

} // namespace game
