/*
 * Adds feedback to the base line of followers: a haptic and a sound on pick-up, and a full sign
 * that is brought up to date after each change made here. The sign has no state of its own to
 * track, as RefreshFullSign works it out from Count().
 */
#include "game/Units/HeroCode/HeroLeader.h"

#include "engine/core/SceneObject.h"
#include "game/Animals/WildAnimal.h"
#include "game/Services/HapticService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"
#include "game/Units/LeaderSettings.h"

#include <algorithm>

namespace game {

void HeroLeader::SetFullIndicator(engine::SceneObject* indicator) {
    _fullIndicator.Reset(indicator);
}

void HeroLeader::Start() {
    RefreshFullSign();
}

bool HeroLeader::FullShown() const {
    return _fullIndicator && _fullIndicator->ActiveSelf();
}

void HeroLeader::PickUp(Animal& animal) {
    if (const HapticService* haptics = ServiceLocator::Get<HapticService>()) haptics->PlayPickUpHaptic();
    if (SfxPlayService* sfx = ServiceLocator::Get<SfxPlayService>()) sfx->Play(sfx->SfxData->PickUp);
    UnitLeader::PickUp(animal);
    RefreshFullSign();
}

void HeroLeader::Remove(Animal& animal) {
    UnitLeader::Remove(animal);
    RefreshFullSign();
}

void HeroLeader::ReleaseAnimals(const std::vector<AnimalType>& types, const WildAnimalsMonitor* home) {
    // The loop below uses each entry without a null check, so it relies on dead references being
    // gone by then.
    Prune();
    std::vector<Animal*> released;
    for (const auto& ref : _animals) {
        Animal* a = ref.Get();
        if (std::find(types.begin(), types.end(), a->Type) == types.end()) continue;
        auto* wild = a->Owner().GetComponent<WildAnimal>();
        if (!wild || (home && wild->Monitor() != home)) continue;
        wild->OnRelease(); // frees its own follow place
        // Collected first and erased afterwards, because erasing inside the loop would invalidate
        // its iterator.
        released.push_back(a);
    }
    for (Animal* a : released)
        for (std::size_t i = 0; i < _animals.size(); ++i)
            if (_animals[i].Get() == a) {
                EraseAt(i);
                break;
            }
    RefreshFullSign();
}

void HeroLeader::RefreshFullSign() {
    if (!_fullIndicator || !_settings) return;
    // Shown only on an exact match: with an AnimalsAmount of 5, the fifth animal turns it on and a
    // count of 4 turns it off.
    _fullIndicator->SetActive(Count() == _settings->AnimalsAmount);
}

} // namespace game
