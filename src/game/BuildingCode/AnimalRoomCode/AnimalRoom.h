#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Types/AnimalRoomType.h"
#include "game/Types/AnimalType.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {
class BoxCollider;
class ISaveStore;
} // namespace engine

namespace game {

class AnimalRoomScaler;
class AnimalRoomSettler;
class IRoomHost;
class Cashier;
class DefaultPointsStorage;
class NavMeshService;
class Point;
class RoomSizeBuyPlace;
class SettledAnimal;
class SfxPlayService;

/// A visitor waiting at a room for an animal; the room hands it one as soon as one has landed.
class IAnimalRoomCustomer {
public:
    virtual ~IAnimalRoomCustomer() = default;
    virtual void TakeAnimal(SettledAnimal& animal) = 0;
};

/// One enclosure of the zoo: the settled animals of one room kind, up to the size its scaler owns. The
/// hub the room's parts hang on: settler, scaler, size buy place, places and zones. Keeps how many
/// animals of each kind live here under "{RoomType}_animals_{Kind}" and re-creates them at start.
class AnimalRoom : public engine::Component {
public:
    static constexpr const char* SaveKeyFormat = "_animals";

    AnimalRoomType RoomType = AnimalRoomType::FoxRoom;
    /// The kinds this room accepts and saves.
    std::vector<AnimalType> SettleAnimalTypes;
    /// The animals in the room, in order of arrival (an animal in the air already counts).
    std::vector<engine::Ref<SettledAnimal>> SettledAnimals;

    // Set up by the template before the object wakes.
    engine::Ref<AnimalRoomSettler> Settler;
    engine::Ref<AnimalRoomScaler> Scaler;
    engine::Ref<game::RoomSizeBuyPlace> RoomSizeBuyPlace;
    engine::Ref<DefaultPointsStorage> SettlePoints;
    engine::Ref<DefaultPointsStorage> QueuePoints;
    engine::Ref<Point> WorkerSettlePoint;
    engine::Ref<engine::BoxCollider> RoomZoneCollider;
    bool HasCashier = false;
    engine::Ref<game::Cashier> Cashier;
    engine::ISaveStore* _store = nullptr;

    /// Set by Init.
    engine::Ref<IRoomHost> Building;
    bool IsInitialized = false;

    engine::Event<AnimalRoom&> Initialized;
    engine::Event<int> AmountChanged;

    int Count() const { return static_cast<int>(SettledAnimals.size()); }
    int Count(AnimalType type) const;
    /// Animal kind name -> how many of them live here (for the state snapshot).
    nlohmann::json CountsByKind() const;
    bool IsFull() const;
    /// "FoxRoom_animals_Fox".
    std::string SaveKey(AnimalType type) const;

    /// Starts the room once: its appearing sound (a new room), its start size, its saved animals (once
    /// the navigation mesh is ready), then `onComplete` and Initialized. A second call does nothing.
    void Init(bool fromSaves, IRoomHost& building, const std::function<void()>& onComplete);

    void AddAnimal(SettledAnimal& animal);
    void RemoveAnimal(SettledAnimal& animal);
    /// A customer takes `animal` away to pay for it: it leaves the room but stays in the room's saved
    /// count until its price is paid, so a game that stops in between loses neither animal nor price.
    void HandOverAnimal(SettledAnimal& animal);
    /// The customer pays for an animal of `type` it took from here: `pay` puts the price on the desk, and
    /// the animal leaves the saved count in the same commit, so it is never counted twice.
    void CompleteSale(AnimalType type, const std::function<void()>& pay);
    /// Animals of `type` taken by customers who have not paid yet.
    int AwaitingPayment(AnimalType type) const;
    /// Customers waiting for an animal, first come first served.
    void TakeQueue(IAnimalRoomCustomer& customer);
    void LeaveQueue(IAnimalRoomCustomer& customer);
    std::size_t QueueLength() const { return _customersQueue.size(); }

    /// Asks the settler to serve a leader waiting in the settle zone (the room has grown).
    void TryStartSettlingFromZone();
    /// The fence just went up round whoever stood there (a new room, a larger size): everybody inside
    /// it but the room's own animals is put down on the settle pad in front of the gate.
    void MoveWalkersOut();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadAnimals();
    void SaveCounts();
    void OnAnimalActivated(SettledAnimal& animal);

    std::vector<engine::Ref<IAnimalRoomCustomer>> _customersQueue;
    std::vector<AnimalType> _awaitingPayment; ///< one entry per animal handed over and not paid yet
    bool _initialized = false;
    SfxPlayService* _sfx = nullptr;
    NavMeshService* _navMeshService = nullptr;
    engine::EventToken _navReady;
    engine::EventToken _activated;
};

} // namespace game
