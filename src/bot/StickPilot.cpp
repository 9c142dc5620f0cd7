/*
 * Steers the hero to a destination by setting the joystick. Steer, called repeatedly, plans a path
 * over the navigation mesh when there is none or the old one has aged, drops the corners already
 * reached, and pushes the stick toward the next one, adding a sideways push when the hero gains no
 * ground. It returns true on arrival or without a destination, and false while under way or when
 * there is no hero.
 */
#include "bot/StickPilot.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/Units/HeroCode/Hero.h"

#include <cmath>

namespace bot {

namespace {

float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

constexpr float kCornerReached = 0.35f; // a corner this close is passed; head for the next one
constexpr double kStuckAfter = 1.2;     // seconds without 0.3 m of progress
constexpr double kSidestepFor = 0.5;

} // namespace

void StickPilot::SetDestination(const engine::Vector3& destination) {
    // Measured from the stored goal, so small shifts add up: a target creeping 0.1 m per call is
    // ignored twice and taken over on the third, at 0.3 m.
    if (_destination && GroundDistance(*_destination, destination) < 0.25f) return;
    _destination = destination;
    _path.clear();
    _plannedAt = -1e9;
}

void StickPilot::Clear() {
    _destination.reset();
    _path.clear();
}

std::optional<engine::Vector3> StickPilot::HeroPosition(engine::World& world) {
    game::Hero* hero = world.Scenes().FindFirstActive<game::Hero>();
    if (!hero) return std::nullopt;
    return hero->GetTransform().Position();
}

// Needs a destination to be set. Leaves at least one point in the path, which lets Steer read its
// front without a check.
void StickPilot::Plan(engine::World& world, const engine::Vector3& from) {
    _path.clear();
    engine::NavMeshPath path;
    auto& nav = engine::NavMeshSystem::Of(world);
    if (nav.Mesh() && nav.CalculatePath(from, *_destination, engine::NavArea::AllAreas, path) &&
        path.Corners.size() >= 2)
        _path.assign(path.Corners.begin() + 1, path.Corners.end());
    // A path that ends short of the destination (it lies off the mesh) still ends at the destination.
    if (_path.empty() || GroundDistance(_path.back(), *_destination) > ArriveDistance)
        _path.push_back(*_destination);
    _plannedAt = world.GetTime().TimeSinceStart();
    _plannedFor = from;
}

bool StickPilot::Steer(engine::World& world, engine::Joystick& joystick) {
    if (!_destination) {
        joystick.SetAxes(0, 0);
        return true;
    }
    const std::optional<engine::Vector3> hero = HeroPosition(world);
    if (!hero) {
        joystick.SetAxes(0, 0);
        return false;
    }
    const double now = world.GetTime().TimeSinceStart();
    if (GroundDistance(*hero, *_destination) <= ArriveDistance) {
        joystick.SetAxes(0, 0);
        // Time spent standing at the goal must not count as being stuck once a new destination
        // comes.
        _lastProgressTime = now;
        return true;
    }
    if (_path.empty() || now - _plannedAt >= ReplanInterval) Plan(world, *hero);
    while (_path.size() > 1 && GroundDistance(*hero, _path.front()) < kCornerReached)
        _path.erase(_path.begin());

    if (GroundDistance(*hero, _lastProgressAt) > 0.3f) {
        _lastProgressAt = *hero;
        _lastProgressTime = now;
    } else if (now - _lastProgressTime > kStuckAfter && now >= _sidestepUntil) {
        // Stuck at 10.0 s, he slides until 10.5 and tries the other side only after 11.2, if he
        // has still not moved 0.3 m.
        _sidestepUntil = now + kSidestepFor;
        _sidestepSign = -_sidestepSign;
        _lastProgressTime = now;
    }

    engine::Vector3 to = _path.front() - *hero;
    to.y = 0;
    const float length = std::sqrt(to.x * to.x + to.z * to.z);
    // Too close to the next point to give a direction; dividing by this length would blow up.
    if (length < 1e-4f) {
        joystick.SetAxes(0, 0);
        return false;
    }
    float x = to.x / length, z = to.z / length;
    if (now < _sidestepUntil) {
        // Slide along whatever blocks us: a quarter turn, alternating sides on each new attempt.
        const float sx = -z * _sidestepSign, sz = x * _sidestepSign;
        // Heading (0, 1) with sign 1 becomes (-1, 0.4): mostly sideways, still a little forward.
        x = 0.4f * x + sx;
        z = 0.4f * z + sz;
    }
    joystick.SetAxes(x, z);
    return false;
}

} // namespace bot
