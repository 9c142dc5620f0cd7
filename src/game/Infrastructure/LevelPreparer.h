#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class InputService;
class TimeService;
class Menu;
class HeroUpgradesData;

/// Puts the kept services into their starting state whenever a park scene begins (also after a reload).
class LevelPreparer : public engine::Component {
public:
    void Awake() override;

    /// The park's keeper upgrade tracks; their levels are written into their settings on every start.
    HeroUpgradesData* _heroUpgrades = nullptr;

private:
    engine::Ref<InputService> _inputService;
    engine::Ref<TimeService> _timeService;
    engine::Ref<Menu> _menu;
};

} // namespace game
