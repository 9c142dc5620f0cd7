#pragma once

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {
class Pointer;
}

namespace content {

/// The bobbing arrow that points at a game target: a world-space canvas hanging `height` above the
/// target's object, with a downward arrow that fades in while the target is current.
struct TargetPointer {
    static game::Pointer& Add(engine::SceneObject& target, float height = 2.6f);
};

} // namespace content
