#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

/// A marked place that one occupant holds at a time (a queue place, a follow place, a settle place, a
/// spawn spot). Nothing ties a point to its holder: whoever took it releases it.
class Point : public engine::Component {
public:
    /// True while nobody holds the point; a new point is available.
    bool Available() const { return _available; }
    /// World position of the point, read fresh (points move with their parents).
    engine::Vector3 Position() const;
    /// The facing (Euler degrees) an occupant turns to when it stands here.
    engine::Vector3 TargetRotation{0, 0, 0};
    /// A facing given at run time by code that makes points (cash pile places).
    engine::Quaternion TargetQuaternionRotation() const { return _targetQuaternionRotation; }

    /// Marks the point held. Raises nothing.
    virtual void Take();
    virtual void SetTargetRotation(const engine::Quaternion& rotation);
    /// Marks the point free, then raises Released, even when it was free already (queues rely on it).
    virtual void Release();
    /// Raises PositionChanged, so units walking to the point walk to its new position.
    void OnPositionChange();

    engine::Event<> PositionChanged;
    engine::Event<Point&> Released;

protected:
    bool _available = true;

private:
    engine::Quaternion _targetQuaternionRotation{1, 0, 0, 0};
};

} // namespace game
