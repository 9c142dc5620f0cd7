/*
 * Keeps followers and the places they hold in two vectors matched by index, so both must grow and
 * shrink together. PickUp and Remove first drop entries whose animal no longer exists, while the
 * const queries skip such entries. Handing over takes two steps: Give only finds a match, which
 * stays in line until Remove is called.
 */
#include "game/Units/UnitLeader.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "game/Animals/Animal.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Units/LeaderSettings.h"

#include <algorithm>

namespace game {

void UnitLeader::Setup(LeaderSettings& settings, DefaultPointsStorage& followPoints, bool settle) {
    // Only the address is kept, so the settings must outlive this leader.
    _settings = &settings;
    _followPoints = followPoints;
    Settle = settle;
}

std::vector<Animal*> UnitLeader::Animals() const {
    std::vector<Animal*> out;
    out.reserve(_animals.size());
    for (const auto& a : _animals)
        if (a) out.push_back(a.Get());
    return out;
}

// Counts live followers, not entries: with AnimalsAmount 5 and four entries, one of them
// destroyed, this gives 5 - 3 = 2.
int UnitLeader::RemainingSpace() const {
    int alive = 0;
    for (const auto& a : _animals)
        alive += static_cast<bool>(a);
    return _settings->AnimalsAmount - alive;
}

float UnitLeader::FollowSpeed() const {
    return _settings->FollowSpeed;
}

bool UnitLeader::CanAddNewAnimal() const {
    return RemainingSpace() != 0;
}

bool UnitLeader::CanGive(const std::vector<AnimalType>& types) const {
    return Give(types) != nullptr;
}

bool UnitLeader::CanGive(AnimalType type) const {
    return Give(type) != nullptr;
}

Animal* UnitLeader::Give(const std::vector<AnimalType>& types) const {
    for (const auto& a : _animals)
        if (a && std::find(types.begin(), types.end(), a->Type) != types.end()) return a.Get();
    return nullptr;
}

Animal* UnitLeader::Give(AnimalType type) const {
    return Give(std::vector<AnimalType>{type});
}

void UnitLeader::Prune() {
    // Runs backwards because erasing at i shifts only later entries, which are already checked.
    for (std::size_t i = _animals.size(); i-- > 0;) {
        if (_animals[i]) continue;
        if (_places[i]) _places[i]->Release();
        EraseAt(i);
    }
}

void UnitLeader::EraseAt(std::size_t i) {
    _animals.erase(_animals.begin() + static_cast<std::ptrdiff_t>(i));
    _places.erase(_places.begin() + static_cast<std::ptrdiff_t>(i));
}

void UnitLeader::PickUp(Animal& animal) {
    // Comes before GetPoint so that places of destroyed followers are released by then.
    Prune();
    _animals.emplace_back(animal);
    GetWorld().Tweens().Kill(animal.GetTransform());
    animal.Owner().SetLayer(0);
    Point* place = _followPoints ? _followPoints->GetPoint() : nullptr;
    ZOO_ASSERT(place != nullptr, "a leader needs a free follow place for every follower");
    _places.emplace_back(place);
    place->Take();
    animal.OnPickUp(GetTransform(), _settings ? FollowSpeed() : 0.0f, SpacedFollowers, *place);
}

void UnitLeader::Remove(Animal& animal) {
    Prune();
    auto it = std::find_if(_animals.begin(), _animals.end(),
                           [&animal](const engine::Ref<Animal>& a) { return a.Get() == &animal; });
    if (it == _animals.end()) return;
    const auto index = static_cast<std::size_t>(it - _animals.begin());
    Point* place = animal.FollowPoint.Get();
    if (place) place->Release();
    Animal* last = _animals.back().Get();
    // With A, B, C in line, removing A moves C to index 0, leaving C, B. C is sent to A's place
    // only if that is available after its release; otherwise it keeps its own.
    if (last != &animal) {
        _animals[index] = _animals.back();
        _places[index] = _places.back();
        if (place && place->Available()) {
            last->SetFollowPoint(GetTransform(), *place);
            _places[index] = place;
        }
    }
    _animals.pop_back();
    _places.pop_back();
}

} // namespace game
