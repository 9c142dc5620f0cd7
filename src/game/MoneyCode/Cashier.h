#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/MoneyCode/CashSpawner.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Types/AnimalType.h"
#include "game/Types/CurrencyType.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class ISaveStore;
class Transform;
} // namespace engine

namespace game {

struct CashierSettings;
class ICashCollector;
class IDeskWorker;
class TriggerListener;
class UniqueId;

/// The pay desk. Visitors at the head of its queue pay only while somebody serves it (the keeper or the
/// cashier worker in the transfer zone). Payments raise the stored amount (saved under the desk's unique
/// id) and add bundles to the pile; the keeper in the zone takes the amount into the wallet in steps
/// while the bundles fly to him.
class Cashier : public engine::Component {
public:
    /// Money paid and not yet in the wallet.
    int Amount = 0;
    /// Where the cashier worker stands.
    engine::Ref<Point> WorkerPoint;
    /// The visitors' queue; its first point is the paying place.
    engine::Ref<DefaultPointsStorage> QueuePoints;

    engine::Event<> WorkerEntered;
    engine::Event<> FirstTransferStarted;
    engine::Event<> TransferStarted;
    /// Every payment, with its amount (raised after Amount has grown).
    engine::Event<int> Paid;

    static constexpr const char* TutorialKey = "cashier_tutorial";

    struct References {
        CurrencyType Currency = CurrencyType::Dollar;
        TriggerListener* TransferZone = nullptr;
        game::UniqueId* UniqueId = nullptr;
        const CashierSettings* Settings = nullptr;
        engine::ISaveStore* Store = nullptr; ///< optional: nothing is saved or restored without one
    };
    void SetReferences(const References& refs);

    bool IsWorkerInZone() const { return _isWorkerInZone; }
    bool IsTransferring() const { return _transferring; }
    int BundleCount() const { return static_cast<int>(_spawnedCash.size()); }
    /// The key the stored amount is saved under.
    std::string SaveKey() const;

    /// A customer pays the price of the animal kind it took; bundles fly from it.
    void Pay(AnimalType animalType, engine::Component& payer);
    void Pay(int amount, engine::Component& payer);
    /// A payment without a payer (the saved amount at start-up, the tutorial's first cash).
    void Pay(int amount);
    void AddMoney() { Pay(25); }
    /// The price list's cost of that kind (0 without settings).
    int AnimalCost(AnimalType animalType) const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PayFrom(int amount, engine::Transform* payer);
    void Save();
    void TryStartTransfer();
    void StartTransfer();
    void OnEntered(engine::Collider& body);
    void OnExited(engine::Collider& body);
    void TransferStep(int amount, int bundles, const engine::Ref<ICashCollector>& collector,
                      const engine::Ref<engine::Transform>& hero);
    void FlyToHero(const SpawnedCash& cash, const engine::Ref<ICashCollector>& collector,
                   const engine::Ref<engine::Transform>& hero);
    engine::Routine Transfer(engine::Ref<ICashCollector> collector, engine::Ref<engine::Transform> hero);
    engine::Routine Fly(engine::Ref<engine::Transform> bundle, engine::Ref<ICashCollector> collector,
                        engine::Ref<engine::Transform> hero);

    CurrencyType _currencyType = CurrencyType::Dollar;
    engine::Ref<TriggerListener> _transferZone;
    engine::Ref<UniqueId> _uniqueId;
    const CashierSettings* _settings = nullptr;
    engine::ISaveStore* _store = nullptr;

    engine::Ref<CashSpawner> _cashSpawner;
    std::vector<SpawnedCash> _spawnedCash;
    bool _transferring = false;
    bool _isWorkerInZone = false;
    engine::Ref<engine::Transform> _hero;
    engine::Ref<ICashCollector> _heroMoneyCollector;
    bool _firstTransfer = true;
    engine::Ref<IDeskWorker> _cashierAI;
    engine::EventToken _enteredToken, _canceledToken;
};

} // namespace game
