#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"

#include <functional>

namespace game {

/// Delayed calls. The routine is run by the caller on itself, so the call dies with the caller:
///     StartRoutine(_coroutines->CallWithDelay([this] { Open(); }, 0.5f));
class CoroutineService : public engine::Component, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "CoroutineService";

    void Awake() override;

    /// Waits `delay` seconds of game time (never ends at time scale 0), then calls `action` once.
    engine::Routine CallWithDelay(std::function<void()> action, float delay) const;
};

} // namespace game
