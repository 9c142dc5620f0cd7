/*
 * Turns a taken spawn point into a living wild animal: it finds the template for the point's kind,
 * instantiates it on the navigation mesh, then hands over the point, the area and the registry.
 * Setup has to come first, as without the data every spawn fails. A failed spawn returns nullptr
 * and leaves the point taken, so the caller has to release it.
 */
#include "game/Animals/AnimalFactory.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "game/Animals/WildAnimal.h"
#include "game/Animals/WildAnimalsData.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/Extensions/NavExtensions.h"
#include "game/Points/AnimalSpawnPointsStorage.h"

#include <fmt/format.h>

namespace game {

void AnimalFactory::Setup(engine::BoxCollider& animalsMoveZone, AnimalSpawnPointsStorage& spawnPointsStorage,
                          WildAnimalsMonitor& monitor, const WildAnimalsData& data) {
    _animalsMoveZone = animalsMoveZone;
    _spawnPointsStorage = spawnPointsStorage;
    _wildAnimalsMonitor = monitor;
    // Held as a plain pointer, so the data must outlive this factory.
    _wildAnimalsData = &data;
}

WildAnimalsMonitor* AnimalFactory::Monitor() const {
    return _wildAnimalsMonitor.Get();
}

WildAnimal* AnimalFactory::Spawn(AnimalSpawnPoint& spawnPoint) {
    const AnimalTemplateWithType* record =
        _wildAnimalsData ? _wildAnimalsData->GetAnimal(spawnPoint.AnimalType()) : nullptr;
    if (!record || !record->Template) {
        engine::Log::Error(
            fmt::format("wild animals: no template for the kind {}", ToString(spawnPoint.AnimalType())));
        return nullptr;
    }
    const engine::Vector3 at = NavExtensions::GetNavMeshSampledPosition(spawnPoint.Position());
    engine::SceneObject& object =
        GetWorld().Instantiate(record->Template, at, engine::IdentityRotation(), &spawnPoint.GetTransform());
    auto* animal = object.GetComponent<WildAnimal>();
    if (!animal) {
        engine::Log::Error(fmt::format("wild animals: the template of {} makes no wild animal",
                                       ToString(spawnPoint.AnimalType())));
        // The object already exists in the world here, so it is removed before giving up.
        object.Destroy();
        return nullptr;
    }
    animal->SetPoint(&spawnPoint);
    // Without a move zone the animal gets default bounds.
    const engine::Bounds area = _animalsMoveZone ? _animalsMoveZone->Bounds() : engine::Bounds{};
    animal->Initialize(area, _wildAnimalsMonitor.Get(), _spawnPointsStorage.Get());
    if (_wildAnimalsMonitor) _wildAnimalsMonitor->AddAnimal(*animal);
    return animal;
}

} // namespace game
