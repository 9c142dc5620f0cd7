#pragma once

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace game {

/// Vector comparisons and the on-screen test.
class Helpers {
public:
    /// x and z exactly equal; height ignored.
    static bool CompareWithoutY(const engine::Vector3& a, const engine::Vector3& b);
    /// a.x and a.z (and a.y with `withY`) each within [b - range, b + range], bounds included.
    static bool CompareWithRange(const engine::Vector3& a, const engine::Vector3& b, float range, bool withY);
    /// Component-wise a / b.
    static engine::Vector3 DivideVectors(const engine::Vector3& a, const engine::Vector3& b);
    /// A viewport point (x, y from 0 to 1 across the view, z the depth in front of the camera) strictly
    /// inside the view: the edges and points behind the camera are not on screen.
    static bool IsInsideViewport(const engine::Vector3& viewportPoint);
    /// The point projected by the camera lies strictly inside its viewport, in front of it.
    static bool IsVisibleOnScreen(const engine::Camera& camera, const engine::Vector3& point);
};

} // namespace game
