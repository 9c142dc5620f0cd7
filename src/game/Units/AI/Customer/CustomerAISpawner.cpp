/*
 * Brings customers in and keeps the list of those who have not yet gone. Spawn is reached by three
 * routes: a single wave over the sale rooms once the building is initialized, the recurring
 * OnSpawn, and a special customer tied to the SpawnBefore target. Spawn subscribes to the
 * customer's Destroyed event, whose handler takes the customer off both lists and so frees a place
 * under CustomerLimit. OnSpawn stays idle until the game loop has passed SpawnBefore, so until
 * then only the wave and the special customer bring someone in.
 */
#include "game/Units/AI/Customer/CustomerAISpawner.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/AnimalData.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/Building.h"
#include "game/Extensions/Extensions.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Units/AI/AISpawnerSettings.h"
#include "game/Units/AI/Customer/CustomerAI.h"

#include <algorithm>

namespace game {

void CustomerAISpawner::OnEnable() {
    Spawner::OnEnable();
    if (Building* b = _building.Get())
        _initializedToken = b->Initialized.Subscribe([this] { OnBuildingInitialized(); });
    if (_settings && _settings->GameLoop)
        _targetToken =
            _settings->GameLoop->NewTargetSet.Subscribe([this](GameTargetType t) { OnNewTarget(t); });
}

void CustomerAISpawner::OnDisable() {
    if (Building* b = _building.Get()) b->Initialized.Unsubscribe(_initializedToken);
    if (_settings && _settings->GameLoop) _settings->GameLoop->NewTargetSet.Unsubscribe(_targetToken);
}

// Covers a target that was already current before this spawner subscribed, for which NewTargetSet
// may not be raised again.
void CustomerAISpawner::Start() {
    if (_settings && _settings->GameLoop && _settings->GameLoop->CurrentTargetType == _settings->SpawnBefore)
        SpawnSpecial();
}

// The handlers capture this spawner, so they must be removed from customers that outlive it.
void CustomerAISpawner::OnDestroy() {
    for (auto& [customer, token] : _subscriptions)
        if (CustomerAI* c = customer.Get()) c->Destroyed.Unsubscribe(token);
    _subscriptions.clear();
}

// Counts every entry in Rooms, sale room or not. With 3 rooms, 4 units per room and a maximum of
// 10, the product 12 is cut to 10. Clamping needs MaxUnitsNumber to be 0 or more.
int CustomerAISpawner::CustomerLimit() const {
    const Building* b = _building.Get();
    if (!b || !_settings) return 0;
    const int limit = static_cast<int>(b->Rooms.size()) * _settings->UnitsPerRoom;
    return std::clamp(limit, 0, _settings->MaxUnitsNumber);
}

// Without interaction data every room counts as a sale room.
bool CustomerAISpawner::IsSaleRoom(const AnimalRoom& room) const {
    return _roomsInteractionData ? _roomsInteractionData->IsSaleRoom(room.RoomType) : true;
}

AnimalRoom* CustomerAISpawner::FirstSaleRoom() const {
    const Building* b = _building.Get();
    if (!b) return nullptr;
    for (const auto& r : b->Rooms)
        if (r && IsSaleRoom(*r)) return r.Get();
    return nullptr;
}

CustomerAI* CustomerAISpawner::Spawn(AnimalRoom& room, bool special) {
    const std::optional<Arrival> arrival = Arrive();
    if (!arrival) return nullptr;
    CustomerAI* customer = arrival->Object.GetComponent<CustomerAI>();
    if (!customer) return nullptr;
    // Both switches are set before Init, because Init already sends the customer on its way and
    // the room state reads them to choose its delays and its leave timer.
    if (special) {
        customer->DisableTakeAnimalDelay();
        customer->DisableLeavePossibility();
    }
    customer->Init(room, arrival->DeskCashier, arrival->DestroyPoints, arrival->Coroutines);
    engine::EventToken token =
        customer->Destroyed.Subscribe([this](CustomerAI& c) { OnCustomerDestroyed(c); });
    _subscriptions.emplace_back(engine::Ref<CustomerAI>(customer), token);
    _customers.emplace_back(customer);
    if (special) {
        customer->SpeedUp();
        if (ShowGameTarget* target = customer->GameTarget())
            target->SetTargetType(GameTargetType::ShowCustomer);
        _special = customer;
    }
    return customer;
}

// Does nothing while no sale room exists; OnBuildingInitialized tries again later.
void CustomerAISpawner::SpawnSpecial() {
    if (_special) return; // one hurried customer at a time
    if (AnimalRoom* room = FirstSaleRoom()) Spawn(*room, true);
}

void CustomerAISpawner::OnNewTarget(GameTargetType type) {
    if (_settings && type == _settings->SpawnBefore) {
        // Forgets the earlier special customer, or the guard in SpawnSpecial would refuse a new
        // one. That customer stays in the lists, but its end no longer calls for a replacement.
        _special.Reset();
        SpawnSpecial();
    }
}

void CustomerAISpawner::OnBuildingInitialized() {
    // Initialized may be raised again, or the component enabled again; the wave and the timer must
    // still start only once.
    if (_started) return;
    _started = true;
    StartRoutine(FirstWave());
    if (_settings) StartSpawning(_settings->SpawnDelay, false);
    // No sale room stood yet on the first frame: the tutorial's customer comes now.
    if (_settings && _settings->GameLoop && _settings->GameLoop->CurrentTargetType == _settings->SpawnBefore)
        SpawnSpecial();
}

engine::Routine CustomerAISpawner::FirstWave() {
    Building* building = _building.Get();
    if (!building || !_settings) co_return;
    // A copy: rooms may be added while the wave pauses.
    std::vector<engine::Ref<AnimalRoom>> rooms = building->Rooms;
    for (auto& room : rooms) {
        if (!room || !IsSaleRoom(*room)) continue;
        // A room with 5 animals and 3 units per room gets 3 customers; an empty room gets none and
        // costs no pause. CustomerLimit is not consulted here.
        const int n = std::clamp(room->Count(), 0, _settings->UnitsPerRoom);
        for (int i = 0; i < n; ++i) {
            // The room can vanish during a pause, so it is checked before each customer.
            if (room) Spawn(*room, false);
            co_await engine::WaitForSeconds{Extensions::GetRandomValue(_settings->StartSpawnDelay)};
        }
    }
}

void CustomerAISpawner::OnSpawn() {
    if (!_settings || !_settings->GameLoop || !_settings->GameLoop->IsPassed(_settings->SpawnBefore)) return;
    if (static_cast<int>(_customers.size()) >= CustomerLimit()) return;
    const Building* building = _building.Get();
    if (!building) return;
    std::vector<AnimalRoom*> candidates;
    // Rooms without a free queue place are left out, since a customer who gets no place there goes
    // straight home.
    for (const auto& r : building->Rooms)
        if (r && IsSaleRoom(*r) && r->QueuePoints && r->QueuePoints->HasAvailable())
            candidates.push_back(r.Get());
    if (candidates.empty()) return;
    // With 3 candidates the index must be 0, 1 or 2, so the upper bound passed to Range has to be
    // exclusive.
    AnimalRoom* room =
        candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    Spawn(*room, false);
}

void CustomerAISpawner::OnCustomerDestroyed(CustomerAI& customer) {
    for (auto it = _subscriptions.begin(); it != _subscriptions.end(); ++it)
        if (it->first.Get() == &customer) {
            customer.Destroyed.Unsubscribe(it->second);
            // Erasing invalidates the iterator, so the loop must end right after it.
            _subscriptions.erase(it);
            break;
        }
    // References whose customer is already gone are swept out too, so they do not count toward the
    // limit.
    std::erase_if(_customers,
                  [&customer](const engine::Ref<CustomerAI>& c) { return !c || c.Get() == &customer; });
    if (_special.Get() == &customer) {
        // Must come before SpawnSpecial, which returns at once while a special customer is set.
        _special.Reset();
        // The tutorial's customer left without reaching the desk (its queue was full): send another, or
        // the tutorial would wait for it for ever.
        if (_settings && _settings->GameLoop &&
            _settings->GameLoop->CurrentTargetType == _settings->SpawnBefore && !Owner().IsDestroying())
            SpawnSpecial();
    }
}

} // namespace game
