#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"
#include "game/Types/HeroEquipment.h"
#include "game/Units/UnitAnimalsInventory.h"

#include <functional>
#include <optional>

namespace engine {
class BoxCollider;
class ISaveStore;
} // namespace engine

namespace game {

class AnimalSpawnPointsStorage;
class Building;
class Hero;
class WildAnimalsMonitor;
struct BringingAnimalsData;

/// The stack on the keeper's back: the carrying pose, a short pick-up lock, a buzz and a sound, and the
/// stack saved after every change under "hero_animals_inventory_save" and rebuilt on the next start.
class HeroAnimalsInventory : public UnitAnimalsInventory {
public:
    static constexpr const char* SaveKey = "hero_animals_inventory_save";

    // Set up by the park before the object wakes.
    const BringingAnimalsData* _bringingAnimalsData = nullptr;
    engine::Ref<Building> _building;
    engine::Ref<WildAnimalsMonitor> _monitor;
    engine::Ref<engine::BoxCollider> _animalsMoveZone;
    engine::Ref<AnimalSpawnPointsStorage> _animalSpawnPoints;
    engine::ISaveStore* _store = nullptr;

    engine::EventToken SubscribeAnimalPickUpped(std::function<void()> handler) override {
        return AnimalPickUpped.Subscribe(std::move(handler));
    }
    void UnsubscribeAnimalPickUpped(engine::EventToken& token) override {
        AnimalPickUpped.Unsubscribe(token);
    }
    engine::Event<> AnimalPickUpped;

    /// No new animal while a pick-up is pending.
    bool CanStoreNew() const override;
    bool IsPickingUp() const { return _isPickingUp; }

    /// The keeper's pick-up: the carrying pose now, the animal a hundredth of a second later.
    void PickUp(Animal& animal, const engine::Vector3& euler, const JumpSettings& s, bool withEffects,
                Callback onComplete = {});
    void PickUp(Animal& animal, const engine::Vector3& euler, const MoveSettings& s, bool withEffects,
                Callback onComplete = {});
    using UnitAnimalsInventory::PickUp;

    void Remove(Animal& animal) override;
    void RemoveLastItem() override;
    void ReleaseAnimals() override;
    bool HasAnimal(const engine::SceneObject& object) const { return GiveAnimal(object) != nullptr; }
    Animal* GiveAnimal(const engine::SceneObject& object) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    template <class S>
    void PickUpLater(Animal& animal, const engine::Vector3& euler, const S& s, bool withEffects,
                     Callback onComplete);
    void Save();
    void CheckEquipment();
    void Restore();

    engine::Ref<Hero> _hero;
    bool _isPickingUp = false;
    /// What the keeper held when the stack preview's first stand-in came (the broom, say); it is his again
    /// when the last one goes.
    std::optional<HeroEquipment> _heldBeforePreview;
    engine::EventToken _equipment, _sizeChanged;
};

} // namespace game
