#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace engine {
class Joystick;
class World;
} // namespace engine

namespace bot {

/// Steers the keeper like a thumb on the stick: full tilt toward the next corner of the navigation path to
/// a destination, letting go within `ArriveDistance` of it. Without a navigation mesh (or a path) it heads
/// straight for the destination. It only ever moves the stick.
class StickPilot {
public:
    float ArriveDistance = 0.5f; ///< metres on the ground plane
    float ReplanInterval = 0.5f; ///< seconds of game time between path queries while walking

    void SetDestination(const engine::Vector3& destination);
    void Clear(); ///< no destination: the next Steer lets go of the stick
    const std::optional<engine::Vector3>& Destination() const { return _destination; }

    /// Reads the keeper's position and sets the stick for this frame. True once the keeper is within
    /// ArriveDistance of the destination (the stick is then released and the destination kept); also true
    /// without a destination. False while walking, or when there is no keeper to steer.
    bool Steer(engine::World& world, engine::Joystick& joystick);

    /// The keeper's position, if there is an active keeper.
    static std::optional<engine::Vector3> HeroPosition(engine::World& world);

    /// The corners of the current path (for tests and debugging).
    const std::vector<engine::Vector3>& Path() const { return _path; }

private:
    void Plan(engine::World& world, const engine::Vector3& from);

    std::optional<engine::Vector3> _destination;
    std::vector<engine::Vector3> _path;
    double _plannedAt = -1e9;
    engine::Vector3 _plannedFor{0};
    // Stuck detection: no progress for a while means a corner we cannot reach; sidestep briefly.
    engine::Vector3 _lastProgressAt{0};
    double _lastProgressTime = 0;
    double _sidestepUntil = -1;
    float _sidestepSign = 1;
};

} // namespace bot
