/*
 * Fetches the services from the locator and then sets each one up, so the locator must be filled
 * before this Awake runs. A missing service or missing upgrade data skips only its own step.
 */
#include "game/Infrastructure/LevelPreparer.h"

#include "game/Services/InputService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/TimeService.h"
#include "game/UI/Menu/Menu.h"
#include "game/Units/HeroCode/Upgrades/HeroUpgradesData.h"

namespace game {

void LevelPreparer::Awake() {
    _inputService = ServiceLocator::Get<InputService>();
    _timeService = ServiceLocator::Get<TimeService>();
    _menu = ServiceLocator::Get<Menu>();

    if (_inputService) _inputService->Enable();
    if (_timeService) _timeService->NormalizeFast();
    if (_menu) _menu->Init();
    if (_heroUpgrades) _heroUpgrades->UpdateLevelData();
}

} // namespace game
