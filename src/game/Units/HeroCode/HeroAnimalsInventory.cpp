/*
 * Manages the animals the keeper carries and keeps his equipment and the saved list in step with
 * them. A pick-up equips him at once, then a short delayed step moves the animal into the stack
 * and saves. Removing an animal saves too, and once the stack is empty CheckEquipment decides what
 * his hands hold next. Start rebuilds the stack from the save through the same pick-up path.
 */
#include "game/Units/HeroCode/HeroAnimalsInventory.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/ISaveStore.h"
#include "game/Animals/AnimalData.h"
#include "game/Animals/SettledAnimal.h"
#include "game/Animals/WildAnimal.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/HapticService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/HeroCode/InventoryPreviewAnimal.h"

namespace game {

void HeroAnimalsInventory::Awake() {
    UnitAnimalsInventory::Awake();
    _hero = GetComponent<Hero>();
}

void HeroAnimalsInventory::OnEnable() {
    if (Hero* hero = _hero.Get())
        _equipment = hero->EquipmentChanged.Subscribe([this](HeroEquipment e) {
            // Only food and water push the animals out; switching to CleaningTools or Nothing
            // leaves the stack alone.
            if (e == HeroEquipment::FoodInventory || e == HeroEquipment::WaterInventory) ReleaseAnimals();
        });
    // The settings are held as const, but subscribing changes the event inside them, hence the
    // cast.
    if (_settings)
        _sizeChanged = const_cast<InventorySettings*>(_settings)->SizeChanged.Subscribe(
            [this] { UpdateFullIndicatorState(); });
}

void HeroAnimalsInventory::OnDisable() {
    if (Hero* hero = _hero.Get()) hero->EquipmentChanged.Unsubscribe(_equipment);
    if (_settings) const_cast<InventorySettings*>(_settings)->SizeChanged.Unsubscribe(_sizeChanged);
}

bool HeroAnimalsInventory::CanStoreNew() const {
    // During the delay the new animal is not in _inventory yet: with two stored and one pending it
    // still holds two. The flag refuses further animals until the pending one is handled.
    return UnitAnimalsInventory::CanStoreNew() && !_isPickingUp;
}

// Shared body of both PickUp overloads; the type of the settings selects the matching
// MoveToInventory call.
template <class S>
void HeroAnimalsInventory::PickUpLater(Animal& animal, const engine::Vector3& euler, const S& s,
                                       bool withEffects, Callback onComplete) {
    _isPickingUp = true;
    if (Hero* hero = _hero.Get()) {
        if (dynamic_cast<const InventoryPreviewAnimal*>(&animal) && _inventory.empty() &&
            hero->Equipment != HeroEquipment::AnimalsInventory)
            _heldBeforePreview = hero->Equipment;
        else if (!dynamic_cast<const InventoryPreviewAnimal*>(&animal))
            _heldBeforePreview.reset(); // a real animal: the stack is his to carry now
        hero->EquipAnimalsInventory();
    }
    // The step may run after the caller has returned, so the angles and settings are copied, and
    // the animal is held by a reference that can be tested for null.
    auto run = [this, a = engine::Ref<Animal>(animal), euler, s, withEffects,
                onComplete = std::move(onComplete)] {
        // Cleared before the null test, so an animal that vanished during the delay does not keep
        // the stack closed.
        _isPickingUp = false;
        Animal* animal = a.Get();
        if (!animal) return;
        animal->OnPickUp();
        if (withEffects) {
            if (auto* haptics = ServiceLocator::Get<HapticService>()) haptics->PlayPickUpHaptic();
            if (auto* sfx = ServiceLocator::Get<SfxPlayService>(); sfx && sfx->SfxData)
                sfx->Play(sfx->SfxData->PickUp);
        }
        MoveToInventory(*animal, euler, s, onComplete);
        AnimalPickUpped.Raise();
        Save();
    };
    auto* coroutines = ServiceLocator::Get<CoroutineService>();
    // Without the service or an active component the step runs at once, so the flag is not left
    // set waiting for a routine.
    if (coroutines && IsActiveAndEnabled())
        StartRoutine(coroutines->CallWithDelay(std::move(run), 0.01f));
    else
        run();
}

void HeroAnimalsInventory::PickUp(Animal& animal, const engine::Vector3& euler, const JumpSettings& s,
                                  bool withEffects, Callback onComplete) {
    PickUpLater(animal, euler, s, withEffects, std::move(onComplete));
}

void HeroAnimalsInventory::PickUp(Animal& animal, const engine::Vector3& euler, const MoveSettings& s,
                                  bool withEffects, Callback onComplete) {
    PickUpLater(animal, euler, s, withEffects, std::move(onComplete));
}

void HeroAnimalsInventory::Remove(Animal& animal) {
    UnitAnimalsInventory::Remove(animal);
    Save();
    CheckEquipment();
}

void HeroAnimalsInventory::RemoveLastItem() {
    UnitAnimalsInventory::RemoveLastItem();
    Save();
    CheckEquipment();
}

void HeroAnimalsInventory::ReleaseAnimals() {
    // The equipment is not touched: when food or water caused the release, the hands already hold
    // it.
    UnitAnimalsInventory::ReleaseAnimals();
    Save();
}

Animal* HeroAnimalsInventory::GiveAnimal(const engine::SceneObject& object) const {
    for (const auto& a : _inventory)
        if (a && &a->Owner() == &object) return a.Get();
    return nullptr;
}

void HeroAnimalsInventory::CheckEquipment() {
    Hero* hero = _hero.Get();
    // Acts only when the last animal has gone and the hands are still marked as carrying animals,
    // so food or water taken meanwhile is not replaced.
    if (!hero || !_inventory.empty() || hero->Equipment != HeroEquipment::AnimalsInventory) return;
    const std::optional<HeroEquipment> held = _heldBeforePreview;
    // Cleared before equipping, because that raises EquipmentChanged and a listener could start a
    // new preview. Only CleaningTools are given back; any other remembered value, or none, ends
    // with empty hands.
    _heldBeforePreview.reset();
    if (held == HeroEquipment::CleaningTools)
        hero->EquipCleaningTools();
    else
        hero->ResetEquipment();
}

void HeroAnimalsInventory::Save() {
    if (!_store) return;
    std::vector<AnimalType> kinds;
    // Stand-ins of the stack preview are not the player's animals.
    for (const auto& a : _inventory)
        if (a && !dynamic_cast<const InventoryPreviewAnimal*>(a.Get())) kinds.push_back(a->Type);
    // One entry per animal in stack order, so two of a kind are stored twice. An empty stack is
    // written as well, replacing the previous list.
    _store->SaveEnumList(SaveKey, kinds);
}

void HeroAnimalsInventory::Start() {
    Restore();
}

void HeroAnimalsInventory::Restore() {
    if (!_store || !_store->Exists(SaveKey) || !_bringingAnimalsData) return;
    // Loaded in full before the loop, because each finished pick-up saves again and overwrites
    // this key.
    const std::vector<AnimalType> kinds = _store->LoadEnumList<AnimalType>(SaveKey);
    if (kinds.empty()) return;
    if (Hero* hero = _hero.Get()) hero->EquipAnimalsInventory();
    engine::World& world = Owner().GetWorld();
    for (AnimalType kind : kinds) {
        const engine::Template* templ = _bringingAnimalsData->GetAnimalTemplate(kind);
        // A kind that has no template is passed over, and the others are still restored.
        if (!templ) continue;
        engine::SceneObject& object = world.Instantiate(*templ, GetTransform().Position());
        Animal* animal = nullptr;
        if (auto* wild = object.GetComponent<WildAnimal>()) {
            const engine::Bounds zone = _animalsMoveZone ? _animalsMoveZone->Bounds() : engine::Bounds();
            wild->Initialize(zone, _monitor.Get(), _animalSpawnPoints.Get());
            wild->DisableSickChange();
            animal = wild;
            // The last argument turns off haptics and sound, since restoring is not a catch by the
            // player. Wild animals use the jump settings here whatever _moveByJump says; only
            // settled ones follow it.
            PickUp(*animal, animal->RotationInHands, _jumpSettings, false);
        } else if (auto* settled = object.GetComponent<SettledAnimal>()) {
            animal = settled;
            if (_moveByJump)
                PickUp(*animal, animal->RotationInHands, _jumpSettings, false);
            else
                PickUp(*animal, animal->RotationInHands, _moveSettings, false);
        }
    }
}

} // namespace game
