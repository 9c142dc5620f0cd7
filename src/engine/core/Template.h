#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace engine {

class SceneObject;
class Transform;

/// A named function that builds an object tree on a fresh root and wires its references.
/// Instantiate with World::Instantiate: Awake and OnEnable run once the whole tree is built.
struct Template {
    std::string Name;
    std::function<void(SceneObject& root)> Build;

    explicit operator bool() const { return static_cast<bool>(Build); }
};

} // namespace engine
