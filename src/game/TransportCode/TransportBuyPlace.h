#pragma once

#include "engine/core/Ref.h"
#include "game/BuyCode/BuyPlace.h"
#include "game/BuyCode/IBuyZoneSeller.h"

namespace engine {
class ISaveStore;
class SceneObject;
} // namespace engine

namespace game {

class BuyZone;
class GameLoop;
class GameTarget;

/// Sells the ride stand. The stand stays closed until the place is paid in full; what is still to pay
/// is kept under "transport_buy_place" (0 once bought), so a purchase paid in several visits survives a
/// restart. The place itself shows while its target is the current step.
class TransportBuyPlace : public BuyPlace, public IBuyZoneSeller {
public:
    static constexpr const char* SaveKey = "transport_buy_place";

    // Set up by the park before the object wakes.
    engine::Ref<GameTarget> _gameTarget; ///< its TargetType is the step at which the stand is offered
    int _buyCost = 0;
    engine::Ref<engine::SceneObject> _visual; ///< shown while the purchase is the current step
    engine::Ref<engine::SceneObject> _buyObj; ///< what is bought: hidden until then
    GameLoop* _gameLoop = nullptr;
    engine::ISaveStore* _store = nullptr;

    bool CanBeBought() const override;
    bool SellsCurrentTarget() const override;
    /// What is still to pay (the zone's amount once started).
    int Remaining() const { return _cost; }
    BuyZone* Zone() const { return _buyZone.Get(); }

    void Start() override;
    void OnDestroy() override;

private:
    void Open();
    void ShowVisual(bool shown);

    engine::Ref<BuyZone> _buyZone;
    int _cost = 0;
    engine::EventToken _partPaid, _paid, _newTarget;
};

} // namespace game
