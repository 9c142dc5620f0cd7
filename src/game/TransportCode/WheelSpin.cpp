/*
 * Rolls the wheels each frame by how far the owner has moved along its facing since the last one.
 */
#include "game/TransportCode/WheelSpin.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace game {

void WheelSpin::SetReferences(const References& references) {
    _wheels.clear();
    for (engine::Transform* wheel : references.Wheels)
        _wheels.emplace_back(wheel);
    _radius = references.Radius;
}

void WheelSpin::Start() {
    // Otherwise the first frame would count the distance from the origin as travel.
    _last = GetTransform().Position();
}

void WheelSpin::LateUpdate() {
    const engine::Vector3 now = GetTransform().Position();
    engine::Vector3 d = now - _last;
    _last = now;
    d.y = 0;
    const float along = glm::dot(d, GetTransform().Forward());
    if (along == 0.0f) return;
    // Distance over radius gives radians: 0.46 units on a 0.46 radius add about 57.3 degrees.
    _angle = std::fmod(_angle + along / _radius * engine::Rad2Deg, 360.0f);
    for (auto& w : _wheels)
        if (engine::Transform* t = w.Get()) t->SetLocalEulerAngles({_angle, 0, 0});
}

} // namespace game
