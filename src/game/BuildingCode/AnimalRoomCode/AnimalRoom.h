#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/BuildingCode/AnimalRoomType.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
class BoxCollider;
class ISaveStore;
} // namespace engine

namespace game {

class AnimalRoomScaler;
class Building;
class DefaultPointsStorage;
class NavMeshService;
class Point;
class SettledAnimal;
class SfxPlayService;

/// One enclosure of the zoo: the settled animals of one room kind, up to the size its scaler owns. The
/// hub the room's parts hang on: settler, scaler, size buy place, places and zones.
class AnimalRoom : public engine::Component {
public:
    AnimalRoomType RoomType = AnimalRoomType::FoxRoom;
    /// The animals in the room, in order of arrival (an animal in the air already counts).
    std::vector<engine::Ref<SettledAnimal>> SettledAnimals;

    // Set up by the template before the object wakes.
    engine::Ref<AnimalRoomScaler> Scaler;
    engine::Ref<DefaultPointsStorage> SettlePoints;
    engine::Ref<DefaultPointsStorage> QueuePoints;
    engine::Ref<Point> WorkerSettlePoint;
    engine::Ref<engine::BoxCollider> RoomZoneCollider;
    bool HasCashier = false;
    engine::ISaveStore* _store = nullptr;

    /// Set by Init.
    engine::Ref<game::Building> Building;
    bool IsInitialized = false;

    engine::Event<AnimalRoom&> Initialized;
    engine::Event<int> AmountChanged;

    int Count() const { return static_cast<int>(SettledAnimals.size()); }
    /// Animal kind name -> how many of them live here (for the state snapshot).
    nlohmann::json CountsByKind() const;
    bool IsFull() const;

    /// Starts the room once: its appearing sound (a new room), its start size, its saved animals (once
    /// the navigation mesh is ready), then `onComplete` and Initialized. A second call does nothing.
    void Init(bool fromSaves, game::Building& building, const std::function<void()>& onComplete);

    /// Asks the settler to serve a leader waiting in the settle zone (the room has grown).
    void TryStartSettlingFromZone();

    void Awake() override;
    void OnDestroy() override;

private:
    void LoadAnimals();

    bool _initialized = false;
    SfxPlayService* _sfx = nullptr;
    NavMeshService* _navMeshService = nullptr;
    engine::EventToken _navReady;
};

} // namespace game
