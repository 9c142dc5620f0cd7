#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/BuyCode/BuyZoneSettings.h"
#include "game/BuyCode/IBuyZoneSeller.h"
#include "game/Interact/Interactable.h"
#include "game/Logic/TriggerListener.h"
#include "game/UI/MoneyLackVisualizer.h"

namespace game {

class CoroutineService;

/// A place on the ground where the keeper buys something by standing still. While he stands in it a fill
/// runs for the settings' Duration; when it completes the zone takes what is still to pay from the wallet,
/// or everything the wallet holds if that is less, and reports either SuccessfullyPaid or PartPaid with
/// the new remainder. The zone knows nothing of what is sold: its owner (a buy place) gives the price,
/// keeps any remainder and acts on completion. Needs an Interactable on its own object.
class BuyZone : public engine::Component {
public:
    /// The authored parts: the volume the keeper stands in, the price label, its money-lack flash and
    /// the settings (a shared asset). `disposable`: after an interaction completes the zone starts no next
    /// one by itself. Before Init.
    void Setup(TriggerListener& zone, engine::Text* costField, MoneyLackVisualizer* moneyLack,
               const BuyZoneSettings& settings, bool disposable = false);
    /// Who sells through this zone (optional; the owner keeps it alive as long as the zone).
    void SetSeller(IBuyZoneSeller* seller) { _seller.Reset(seller); }
    IBuyZoneSeller* Seller() const { return _seller.Get(); }

    /// Called once by the owner with the full price or a remainder it stored: shows it and starts
    /// listening to the keeper.
    void Init(int toPay);
    /// A new amount to ask (the next size of a room); a running interaction goes on.
    void SetNewCost(int toPay);
    /// The wallet holds at least ToPay of the zone's currency.
    bool CanBeBought() const;

    bool Initialized() const { return _initialized; }
    int ToPay() const { return _toPay; }
    CurrencyType Currency() const { return _settings ? _settings->CurrencyType : CurrencyType::Dollar; }
    bool Disposable() const { return _disposable; }
    /// A fill is running.
    bool IsInteracting() const { return _isInteracting; }
    const BuyZoneSettings* Settings() const { return _settings; }

    engine::Event<int> PartPaid; ///< the new ToPay, above 0
    engine::Event<> SuccessfullyPaid;

    /// A zone hidden under the keeper's feet drops the running fill: nothing is paid for it later.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnEntered(engine::Collider& body);
    void OnCanceled(engine::Collider& body);
    void OnFinished();
    void TryStartNewInteraction();
    void StartInteraction();
    void RefreshLabel();
    int WalletAmount() const;

    bool _initialized = false;
    int _toPay = 0;
    bool _disposable = false;
    engine::Ref<TriggerListener> _buyZone;
    engine::Ref<engine::Text> _costField;
    engine::Ref<MoneyLackVisualizer> _moneyLackVisualizer;
    const BuyZoneSettings* _settings = nullptr;
    engine::Ref<Interactable> _interactable;
    engine::Ref<IBuyZoneSeller> _seller;
    engine::Ref<CoroutineService> _coroutineService;
    bool _isInteracting = false;
    bool _inZone = false;
    engine::RoutineHandle _newInteractionRoutine;
    engine::EventToken _entered;
    engine::EventToken _canceled;
    engine::EventToken _finished;
};

} // namespace game
