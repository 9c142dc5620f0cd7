#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Types/GameTargetType.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class GameLoop;
class OpenedAnimalsData;
class WildAnimal;

/// The registry of one wild area's animals. Catcher workers ask it for the closest catchable animal and
/// how many there are; it chooses the animal the tutorial points at while catching is the target.
class WildAnimalsMonitor : public engine::Component {
public:
    void Setup(engine::Transform* hero, GameLoop* gameLoop, const OpenedAnimalsData& openedAnimalsData);

    /// Raised after every addition.
    engine::Event<> AnimalAdded;

    void AddAnimal(WildAnimal& animal);
    void RemoveAnimal(WildAnimal& animal);
    /// Opened, not shiny, not caught, not under catch, not in cooldown.
    bool IsCatchable(const WildAnimal& animal) const;
    int CatchableAnimalsCount() const;
    /// The catchable animal nearest to `to` (ties to the earlier one), or nullptr.
    WildAnimal* GetClosestAnimal(const engine::Vector3& to) const;
    /// The animals of the area, in order of addition (destroyed ones left out).
    std::vector<WildAnimal*> Animals() const;
    bool MarksNewAnimal() const { return _markNewAnimal; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ChooseTargetAnimal();
    bool IsOpenedAndNotShiny(const WildAnimal& animal) const;

    engine::Ref<engine::Transform> _hero;
    GameLoop* _gameLoop = nullptr;
    const OpenedAnimalsData* _openedAnimalsData = nullptr;
    std::vector<engine::Ref<WildAnimal>> _wildAnimals;
    bool _markNewAnimal = false;
    engine::EventToken _newTargetSet;
};

} // namespace game
