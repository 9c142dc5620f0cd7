#pragma once

#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned box in world units.
struct Bounds {
    Vector3 Min{0};
    Vector3 Max{0};
    Vector3 Center() const { return (Min + Max) * 0.5f; }
    Vector3 Size() const { return Max - Min; }
    /// Grows to hold `p`.
    void Encapsulate(const Vector3& p) {
        Min = glm::min(Min, p);
        Max = glm::max(Max, p);
    }
};

} // namespace engine
