#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"

#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/BuildingCode/Building.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"

namespace game {

void AnimalRoom::Awake() {
    _sfx = ServiceLocator::Get<SfxPlayService>();
    _navMeshService = ServiceLocator::Get<NavMeshService>();
}

bool AnimalRoom::IsFull() const {
    return Scaler && Count() == Scaler->Size;
}

void AnimalRoom::Init(bool fromSaves, game::Building& building, const std::function<void()>& onComplete) {
    if (_initialized) return;
    Building = building;
    _initialized = true;
    if (!fromSaves && _sfx && _sfx->SfxData) _sfx->Play(_sfx->SfxData->RoomSpawn);
    if (Scaler) Scaler->ScaleToStartSize();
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

void AnimalRoom::LoadAnimals() {
    // Settled animals are re-created by the settler once the animal kinds are known to the building.
}

void AnimalRoom::TryStartSettlingFromZone() {}

nlohmann::json AnimalRoom::CountsByKind() const {
    return nlohmann::json::object();
}

void AnimalRoom::OnDestroy() {
    if (_navMeshService && _navReady) _navMeshService->Initialized.Unsubscribe(_navReady);
}

} // namespace game
