#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

/// What a ray met. Use it at once: keep a Ref<Collider> if the collider is needed later.
struct RaycastHit {
    engine::Collider* Collider = nullptr;
    Vector3 Point{0};   ///< world position of the hit
    Vector3 Normal{0};  ///< surface normal there
    float Distance = 0; ///< from the ray's origin
};

} // namespace engine
