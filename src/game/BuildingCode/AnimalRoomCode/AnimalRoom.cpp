/*
 * Keeps one room's list of animals, its line of waiting customers and the per-kind counts in the
 * save store. Init takes effect once and loads the saved animals at once or when the navigation
 * mesh reports ready; each later addition or removal raises AmountChanged and writes the counts
 * again. An animal the settler activates goes to the first customer in line. A sale takes two
 * steps, HandOverAnimal and then CompleteSale, with _awaitingPayment holding the animal's kind in
 * between.
 */
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/ISaveStore.h"
#include "engine/platform/Log.h"
#include "game/Animals/SettledAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/BuildingCode/AnimalRoomCode/IRoomHost.h"
#include "game/BuildingCode/AnimalRoomCode/WalkersOut.h"
#include "game/Logic/TriggerListener.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <utility>

namespace game {

void AnimalRoom::Awake() {
    _sfx = ServiceLocator::Get<SfxPlayService>();
    _navMeshService = ServiceLocator::Get<NavMeshService>();
}

void AnimalRoom::OnEnable() {
    // The token lets OnDisable end the subscription, so a disabled room serves no customers and
    // enabling it again does not subscribe twice.
    if (Settler)
        _activated = Settler->AnimalActivated.Subscribe([this](SettledAnimal& a) { OnAnimalActivated(a); });
}

void AnimalRoom::OnDisable() {
    if (Settler) Settler->AnimalActivated.Unsubscribe(_activated);
}

bool AnimalRoom::IsFull() const {
    return Scaler && Count() == Scaler->Size;
}

// Empty references match no kind here, while the Count() without a type takes the whole length of
// the list.
int AnimalRoom::Count(AnimalType type) const {
    return static_cast<int>(
        std::count_if(SettledAnimals.begin(), SettledAnimals.end(),
                      [type](const engine::Ref<SettledAnimal>& a) { return a && a->Type == type; }));
}

std::string AnimalRoom::SaveKey(AnimalType type) const {
    return fmt::format("{}{}_{}", ToString(RoomType), SaveKeyFormat, ToString(type));
}

void AnimalRoom::Init(bool fromSaves, IRoomHost& building, const std::function<void()>& onComplete) {
    if (_initialized) return;
    Building = building;
    _initialized = true;
    if (!fromSaves && _sfx && _sfx->SfxData) _sfx->Play(_sfx->SfxData->RoomSpawn);
    // Has to come before LoadAnimals, which takes the scaler's size as the room's capacity.
    if (Scaler) Scaler->ScaleToStartSize();
    if (!fromSaves) MoveWalkersOut();
    // Nothing below waits for the mesh: if it is not ready, onComplete and Initialized fire while
    // the saved animals are still to come.
    if (_navMeshService && !_navMeshService->IsInitialized())
        _navReady = _navMeshService->Initialized.Subscribe([this] {
            _navMeshService->Initialized.Unsubscribe(_navReady);
            LoadAnimals();
        });
    else
        LoadAnimals();
    if (onComplete) onComplete();
    IsInitialized = true;
    Initialized.Raise(*this);
}

void AnimalRoom::MoveWalkersOut() {
    const engine::BoxCollider* zone = RoomZoneCollider.Get();
    const TriggerListener* pad = Settler && Settler->_settleZone ? Settler->_settleZone.Get() : nullptr;
    if (!zone || !pad) return;
    // The wander area keeps clear of the fence; the fence itself stands a little further out.
    constexpr float FenceBeyondZone = 0.4f;
    // Half extents, so a zone 6 wide gives 3 + 0.4 = 3.4 along x. The height gets no margin.
    const engine::Vector3 half = zone->Size * 0.5f + engine::Vector3(FenceBeyondZone, 0, FenceBeyondZone);
    const engine::Transform& room = GetTransform();
    WalkersOut::Move(GetWorld(), zone->GetTransform(), zone->Center, half, pad->GetTransform().Position(),
                     room.Rotation() * engine::Vector3(1, 0, 0), [this](const engine::SceneObject& o) {
                         // True for the room's own animals, which stay inside. One that already
                         // has an owner is treated like any other walker.
                         const SettledAnimal* animal = o.GetComponent<SettledAnimal>();
                         return animal && animal->AnimalRoom() == this && !animal->HasOwner();
                     });
}

void AnimalRoom::LoadAnimals() {
    if (!_store || !Settler) return;
    // Every re-created animal saves the room's counts, so all the saved numbers are read before the first
    // one is made: otherwise the first kind would overwrite the later kinds' counts with 0.
    std::vector<std::pair<AnimalType, int>> saved;
    for (AnimalType type : SettleAnimalTypes) {
        const std::string key = SaveKey(type);
        if (!_store->Exists(key)) continue;
        // Written as an integer and read as a number: a fractional count means one more animal.
        const float n = _store->LoadFloat(key);
        // A saved 2.3 loads as 3, and zero or less as 0.
        saved.emplace_back(type, n > 0.0f ? static_cast<int>(std::ceil(n)) : 0);
    }
    for (const auto& [type, wanted] : saved) {
        // The game never saves more animals than fit; a save that does gets what the room holds.
        const int capacity = Scaler ? Scaler->Size : wanted;
        // Count() spans all kinds, so kinds earlier in SettleAnimalTypes get their places first.
        // With size 5 and saved counts of 3 and 4, the second kind gets 2 and a warning. A failed
        // spawn also ends the loop for that kind.
        int made = 0;
        while (made < wanted && Count() < capacity && Settler->SpawnAnimal(type))
            ++made;
        if (made < wanted) {
            engine::Log::Warning(fmt::format("save {}: asks for {} animals, the room has room for {}",
                                             SaveKey(type), wanted, made));
        }
    }
    // What the room now holds is what it saves (also a fractional count comes back whole).
    if (!saved.empty()) SaveCounts();
}

void AnimalRoom::SaveCounts() {
    if (!_store) return;
    // Animals on their way to the desk count while the room has places for them: a restart puts them back,
    // and a room refilled meanwhile never comes back over full.
    int free = Scaler ? std::max(0, Scaler->Size - Count()) : static_cast<int>(_awaitingPayment.size());
    // The free places are shared out in list order. With size 5, four animals inside and one of
    // each of two kinds unpaid, only the first of those kinds is saved with one extra.
    for (AnimalType type : SettleAnimalTypes) {
        const int carried = std::min(AwaitingPayment(type), free);
        free -= carried;
        _store->Save(SaveKey(type), static_cast<std::int32_t>(Count(type) + carried));
    }
}

int AnimalRoom::AwaitingPayment(AnimalType type) const {
    return static_cast<int>(std::count(_awaitingPayment.begin(), _awaitingPayment.end(), type));
}

void AnimalRoom::HandOverAnimal(SettledAnimal& animal) {
    // Noted before the removal, because RemoveAnimal saves the counts and would otherwise write
    // one animal too few.
    _awaitingPayment.push_back(animal.Type);
    RemoveAnimal(animal);
}

void AnimalRoom::CompleteSale(AnimalType type, const std::function<void()>& pay) {
    const auto it = std::find(_awaitingPayment.begin(), _awaitingPayment.end(), type);
    // With no unpaid animal of this kind on record, the price is still paid and the counts stay as
    // they are.
    if (it == _awaitingPayment.end()) {
        if (pay) pay();
        return;
    }
    // Stays open until the function returns, so it spans both the lowered count and the payment.
    engine::SaveBatch sale(_store);
    _awaitingPayment.erase(it);
    SaveCounts();
    if (pay) pay();
}

// Checks neither the room's size nor whether the animal is already listed; that is up to the
// caller.
void AnimalRoom::AddAnimal(SettledAnimal& animal) {
    SettledAnimals.emplace_back(animal);
    AmountChanged.Raise(Count());
    SaveCounts();
}

// An animal that is not in the list changes nothing, but the event and the save still follow.
void AnimalRoom::RemoveAnimal(SettledAnimal& animal) {
    std::erase_if(SettledAnimals,
                  [&animal](const engine::Ref<SettledAnimal>& a) { return a.Get() == &animal; });
    AmountChanged.Raise(Count());
    SaveCounts();
}

void AnimalRoom::TakeQueue(IAnimalRoomCustomer& customer) {
    _customersQueue.emplace_back(customer);
}

void AnimalRoom::LeaveQueue(IAnimalRoomCustomer& customer) {
    std::erase_if(_customersQueue,
                  [&customer](const engine::Ref<IAnimalRoomCustomer>& c) { return c.Get() == &customer; });
}

void AnimalRoom::OnAnimalActivated(SettledAnimal& animal) {
    // Customers that no longer exist are dropped first, so the front of the line can be called. If
    // nobody is left, the animal stays in the room without an owner.
    std::erase_if(_customersQueue, [](const engine::Ref<IAnimalRoomCustomer>& c) { return !c; });
    if (_customersQueue.empty()) return;
    animal.StopMovement();
    animal.SetOwner();
    // The reference is copied and its entry erased before the call, so TakeAnimal may itself
    // change the queue.
    engine::Ref<IAnimalRoomCustomer> first = _customersQueue.front();
    _customersQueue.erase(_customersQueue.begin());
    first->TakeAnimal(animal);
}

void AnimalRoom::TryStartSettlingFromZone() {
    if (Settler) Settler->TryStartSettlingFromZone();
}

nlohmann::json AnimalRoom::CountsByKind() const {
    nlohmann::json out = nlohmann::json::object();
    for (AnimalType type : SettleAnimalTypes)
        out[std::string(ToString(type))] = Count(type);
    return out;
}

void AnimalRoom::OnDestroy() {
    // The waiting handler captures this, so it must not outlive a room destroyed before the mesh
    // is ready.
    if (_navMeshService && _navReady) _navMeshService->Initialized.Unsubscribe(_navReady);
}

} // namespace game
