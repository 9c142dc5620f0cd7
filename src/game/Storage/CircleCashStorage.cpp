/*
 * Lays out free cash slots on stacked circles and hands out the first one not taken. Setup must
 * come before Awake, which creates the slot objects once. From then on queries walk _points in
 * creation order, lowest circle first when FloorOffset is positive.
 */
#include "game/Storage/CircleCashStorage.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <cmath>
#include <numbers>

namespace game {

void CircleCashStorage::Setup(engine::Transform& startPoint, const Layout& layout) {
    ZOO_ASSERT(!_generated, "a storage is set up before its slots are made");
    _startPoint = startPoint;
    _layout = layout;
}

void CircleCashStorage::Awake() {
    // The flag stays set after Clear, so waking again never makes a second set.
    if (_generated) return;
    _generated = true;
    engine::Transform* start = _startPoint.Get();
    if (!start) start = &GetTransform();
    const engine::Vector3 centre = start->Position();
    // The limits are floats compared with whole indices, so 2.5 floors would give three. Zero
    // points skips the inner loop and its division.
    for (int f = 0; static_cast<float>(f) < _layout.MaxFloorsNumber; ++f) {
        for (int i = 0; static_cast<float>(i) < _layout.PointsInCircle; ++i) {
            // With 8 points the step is 45 degrees: slot 2 has a = pi/2, lies Radius along +z and
            // gets a yaw of -90.
            const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / _layout.PointsInCircle;
            const engine::Vector3 at = centre + engine::Vector3(std::cos(a) * _layout.Radius,
                                                                static_cast<float>(f) * _layout.FloorOffset,
                                                                std::sin(a) * _layout.Radius);
            auto& slot = GetWorld().CreateObject("Point", start);
            slot.GetTransform().SetPosition(at);
            auto& point = slot.AddComponent<Point>();
            point.Release();
            point.SetTargetRotation(
                engine::EulerToQuaternion({0, -a * 180.0f / std::numbers::pi_v<float>, 0}));
            _points.emplace_back(point);
        }
    }
}

bool CircleCashStorage::CanStoreNew() const {
    return GetAvailablePoint() != nullptr;
}

Point* CircleCashStorage::GetAvailablePoint() const {
    // References whose slot has been destroyed are passed over.
    for (const auto& ref : _points)
        if (Point* p = ref.Get(); p && p->Available()) return p;
    return nullptr;
}

void CircleCashStorage::Clear() {
    for (const auto& ref : _points)
        if (Point* p = ref.Get()) GetWorld().Destroy(p->Owner());
    _points.clear();
}

} // namespace game
