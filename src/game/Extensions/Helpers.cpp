/*
 * Stateless vector arithmetic and tests; the camera test projects a world point and hands the
 * result to the viewport test.
 */
#include "game/Extensions/Helpers.h"

#include "engine/render/Camera.h"

namespace game {

bool Helpers::CompareWithoutY(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x == b.x && a.z == b.z;
}

bool Helpers::CompareWithRange(const engine::Vector3& a, const engine::Vector3& b, float range, bool withY) {
    // Each axis is tested alone, so the region is a box: with range 1, offsets of 1 in both x and
    // z match although the distance is about 1.41.
    auto within = [range](float v, float centre) { return v >= centre - range && v <= centre + range; };
    return within(a.x, b.x) && within(a.z, b.z) && (!withY || within(a.y, b.y));
}

engine::Vector3 Helpers::DivideVectors(const engine::Vector3& a, const engine::Vector3& b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

bool Helpers::IsInsideViewport(const engine::Vector3& p) {
    return p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f && p.z > 0.0f;
}

bool Helpers::IsVisibleOnScreen(const engine::Camera& camera, const engine::Vector3& point) {
    return IsInsideViewport(camera.WorldToViewportPoint(point));
}

} // namespace game
