/*
 * Holds the references shared by visitor spawners and creates a visitor together with the services
 * its Init needs. SetReferences and Awake supply what Arrive checks; a derived spawner calls
 * Arrive and passes the result on.
 */
#include "game/Units/AI/VisitorSpawner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/BuildingCode/Building.h"
#include "game/MoneyCode/Cashier.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Units/AI/AISpawnerSettings.h"

namespace game {

void VisitorSpawner::SetReferences(const References& refs) {
    const bool listening = IsActiveAndEnabled();
    // Listening stops while the old references are still in place, and resumes once the new ones
    // are stored.
    if (listening) OnDisable();
    _settings = refs.Settings;
    _roomsInteractionData = refs.RoomsInteractionData;
    _building.Reset(refs.Building);
    _spawnPoints.Reset(refs.SpawnPoints);
    _destroyPoints.Reset(refs.DestroyPoints);
    if (listening) OnEnable();
}

void VisitorSpawner::Awake() {
    _coroutineService = ServiceLocator::Get<CoroutineService>();
}

std::optional<VisitorSpawner::Arrival> VisitorSpawner::Arrive() {
    Building* building = _building.Get();
    DefaultPointsStorage* spawns = _spawnPoints.Get();
    DefaultPointsStorage* destroys = _destroyPoints.Get();
    CoroutineService* coroutines = _coroutineService.Get();
    Cashier* cashier = building ? building->Cashier.Get() : nullptr;
    // Checked before anything is created, so a failed attempt leaves no half-prepared visitor in
    // the world.
    if (!_settings || !_settings->Template || !spawns || !destroys || !coroutines || !cashier)
        return std::nullopt;
    Point* at = spawns->GetRandomPoint();
    engine::SceneObject& object =
        GetWorld().Instantiate(_settings->Template, at ? at->Position() : GetTransform().Position());
    // The result holds plain references that keep nothing alive, so the caller should use it at
    // once.
    return Arrival{object, *cashier, *destroys, *coroutines};
}

} // namespace game
