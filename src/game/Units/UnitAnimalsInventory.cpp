/*
 * Adds the animal side to the generic stack: the pick-up reaction and event, lookups by kind, and
 * emptying the whole stack at once. Lookups leave the animal in place, so a caller that takes it
 * must also remove it.
 */
#include "game/Units/UnitAnimalsInventory.h"

#include "game/Animals/PickableAnimal.h"
#include "game/Animals/WildAnimal.h"
#include "game/Points/DefaultPointsStorage.h"

#include <algorithm>

namespace game {

void UnitAnimalsInventory::PickUp(Animal& animal, const engine::Vector3& euler, const JumpSettings& s,
                                  Callback onComplete) {
    animal.OnPickUp();
    MoveToInventory(animal, euler, s, std::move(onComplete));
    // Raised once the move has been set going; the landing is reported through onComplete.
    RaiseAnimalPickUpped();
}

void UnitAnimalsInventory::PickUp(Animal& animal, const engine::Vector3& euler, const MoveSettings& s,
                                  Callback onComplete) {
    animal.OnPickUp();
    MoveToInventory(animal, euler, s, std::move(onComplete));
    RaiseAnimalPickUpped();
}

Animal* UnitAnimalsInventory::Give(const std::vector<AnimalType>& types) const {
    // Stack order decides, not the order of the kinds: for kinds {A, B} and a stack of B then A,
    // the B is returned. An empty list gives nullptr.
    for (const auto& a : _inventory)
        if (a && std::find(types.begin(), types.end(), a->Type) != types.end()) return a.Get();
    return nullptr;
}

Animal* UnitAnimalsInventory::Give(AnimalType type) const {
    for (const auto& a : _inventory)
        if (a && a->Type == type) return a.Get();
    return nullptr;
}

void UnitAnimalsInventory::ReleaseAnimals() {
    for (const auto& ref : _inventory) {
        Animal* a = ref.Get();
        if (!a) continue;
        auto* pickable = a->Owner().GetComponent<PickableAnimal>();
        // WildAnimal takes precedence: an animal with both components is detached below and does
        // not jump to a release place.
        if (pickable && !a->Owner().GetComponent<WildAnimal>()) {
            Point* point = _releasePoints ? _releasePoints->GetPoint() : nullptr;
            // More animals than release places: the rest go down where the stack stands.
            pickable->OnRelease(point, StackStartPoint() ? StackStartPoint()->Position()
                                                         : GetTransform().Position());
        } else if (a->Owner().GetComponent<WildAnimal>()) {
            // A wild animal is left where it is, in the world, as it leaves the stack.
            a->GetTransform().SetParent(nullptr, true);
        }
    }
    // Cleared in one go after the loop, since Remove would shift animals in the list being walked.
    _inventory.clear();
    ResetRecord();
    // Freed after all animals are placed, so this release does not hand out one place twice and
    // the next one can use them again.
    if (_releasePoints)
        for (auto& p : _releasePoints->Points)
            if (p) p->Release();
    UpdateFullIndicatorState();
}

void UnitAnimalsInventory::ResetAnimal(Animal& animal) {
    animal.ReleasePoint();
    animal.Owner().Destroy();
}

} // namespace game
