#pragma once

#include "engine/core/Component.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"

namespace game {

/// Owns the game's time scale: stop, back to normal at once, or a smooth slide toward slow motion or back.
/// Every change also sets the physics step to scale x 0.02 s.
class TimeService : public engine::Component, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "TimeService";
    static constexpr float BaseFixedStep = 0.02f;

    void Stop();          ///< time scale 0 at once
    void NormalizeFast(); ///< time scale 1 at once
    void SlowDown();      ///< slides toward the slow-down multiplier
    void Normalize();     ///< slides toward 1

    bool IsChanging() const;

    float _slowDownMultiplier = 0.2f; ///< time scale SlowDown slides to
    float _slowDownSpeed = 0.25f;     ///< scale units per second of game time
    float _normalizeSpeed = 0.25f;    ///< scale units per second of game time

private:
    void StopChange();
    void StartChange(float target, float speed);
    engine::Routine Change(float target, float speed);
    static void SetScale(float scale);

    engine::RoutineHandle _change;
};

} // namespace game
