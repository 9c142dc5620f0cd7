#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

struct AnimalCostData;
class Cashier;
class GameLoop;
class OpenedAnimalsData;

/// Repairs loop positions that cannot be resumed as saved, when a park scene starts: a half-done first
/// settling goes back to the target before it, and a game resumed on taking the first cash finds that
/// cash waiting at the desk (the customer who paid it is gone) - unless the desk kept that cash in its
/// save, so a restart never adds a second price.
class GameLoopCorrector : public engine::Component {
public:
    void Awake() override;
    /// The desk is looked at a frame after the start, once it has restored its own saved amount.
    void Start() override;

    GameLoop* _gameLoop = nullptr;
    engine::Ref<Cashier> _cashier;
    const OpenedAnimalsData* _openedAnimalsData = nullptr;
    const AnimalCostData* _animalCostData = nullptr;

private:
    engine::Routine PayFirstCash();
};

} // namespace game
