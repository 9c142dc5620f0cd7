/*
 * Keeps the list of an area's wild animals and answers which of them can be caught. When the game
 * loop announces a catching target, and once at start, ChooseTargetAnimal marks one animal for the
 * player. If no opened, non-shiny animal is present, it sets a flag instead, and AddAnimal passes
 * the mark to the next suitable arrival.
 */
#include "game/Animals/WildAnimalsMonitor.h"

#include "engine/core/Transform.h"
#include "game/Animals/WildAnimal.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/Types/OpenedAnimalsData.h"

#include <algorithm>
#include <limits>

namespace game {

void WildAnimalsMonitor::Setup(engine::Transform* hero, GameLoop* gameLoop,
                               const OpenedAnimalsData& openedAnimalsData) {
    _hero.Reset(hero);
    _gameLoop = gameLoop;
    // Kept by address, so the data must outlive the monitor's use of it.
    _openedAnimalsData = &openedAnimalsData;
}

void WildAnimalsMonitor::OnEnable() {
    // The subscription is made here, so Setup has to supply the game loop before the enable for
    // target changes to be heard.
    if (!_gameLoop) return;
    _newTargetSet = _gameLoop->NewTargetSet.Subscribe([this](GameTargetType type) {
        if (type == GameTargetType::CatchAnimal) ChooseTargetAnimal();
    });
}

void WildAnimalsMonitor::OnDisable() {
    if (_gameLoop) _gameLoop->NewTargetSet.Unsubscribe(_newTargetSet);
}

void WildAnimalsMonitor::Start() {
    ChooseTargetAnimal();
}

bool WildAnimalsMonitor::IsOpenedAndNotShiny(const WildAnimal& animal) const {
    // Without the opened-animals data no animal qualifies, so nothing is catchable.
    return _openedAnimalsData && _openedAnimalsData->IsOpened(animal.Type) &&
           !_openedAnimalsData->IsShinyAnimal(animal.Type);
}

bool WildAnimalsMonitor::IsCatchable(const WildAnimal& animal) const {
    return IsOpenedAndNotShiny(animal) && !animal.IsCaught() && !animal.IsCatching() && !animal.InCooldown();
}

void WildAnimalsMonitor::AddAnimal(WildAnimal& animal) {
    _wildAnimals.emplace_back(animal);
    AnimalAdded.Raise();
    // An unopened or shiny arrival leaves the flag set, and the mark waits for a later animal.
    if (_markNewAnimal && IsOpenedAndNotShiny(animal)) {
        _markNewAnimal = false;
        if (GameTarget* target = animal.CatchGameTarget()) target->SetTargetType(GameTargetType::CatchAnimal);
    }
}

void WildAnimalsMonitor::RemoveAnimal(WildAnimal& animal) {
    auto it = std::find_if(_wildAnimals.begin(), _wildAnimals.end(),
                           [&animal](const engine::Ref<WildAnimal>& a) { return a.Get() == &animal; });
    // Removing an animal that is not registered does nothing.
    if (it != _wildAnimals.end()) _wildAnimals.erase(it);
}

std::vector<WildAnimal*> WildAnimalsMonitor::Animals() const {
    std::vector<WildAnimal*> out;
    for (const auto& a : _wildAnimals)
        if (a) out.push_back(a.Get());
    return out;
}

int WildAnimalsMonitor::CatchableAnimalsCount() const {
    int n = 0;
    for (const auto& a : _wildAnimals)
        n += a && IsCatchable(*a);
    return n;
}

WildAnimal* WildAnimalsMonitor::GetClosestAnimal(const engine::Vector3& to) const {
    WildAnimal* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& a : _wildAnimals) {
        if (!a || !IsCatchable(*a)) continue;
        const float d = engine::Distance(a->GetTransform().Position(), to);
        if (d < bestDistance) {
            best = a.Get();
            bestDistance = d;
        }
    }
    return best;
}

void WildAnimalsMonitor::ChooseTargetAnimal() {
    std::vector<WildAnimal*> candidates;
    // Candidates may be caught, being caught or in cooldown; catchability matters only in the
    // distance search below.
    for (const auto& a : _wildAnimals)
        if (a && IsOpenedAndNotShiny(*a)) candidates.push_back(a.Get());
    if (candidates.empty()) {
        _markNewAnimal = true;
        return;
    }
    WildAnimal* chosen = nullptr;
    if (_hero) {
        const engine::Vector3 at = _hero->Position();
        float bestDistance = std::numeric_limits<float>::max();
        for (WildAnimal* a : candidates) {
            if (!IsCatchable(*a)) continue;
            const float d = engine::Distance(a->GetTransform().Position(), at);
            if (d < bestDistance) {
                chosen = a;
                bestDistance = d;
            }
        }
    }
    // With no hero, or with every candidate uncatchable for now, the earliest added one takes the
    // mark, so a target still exists.
    if (!chosen) chosen = candidates.front();
    if (GameTarget* target = chosen->CatchGameTarget()) target->SetTargetType(GameTargetType::CatchAnimal);
}

} // namespace game
