#pragma once

#include "engine/core/Math.h"

namespace engine {

/// What the interface is laid out for: the screen in pixels and, for world-space canvases, the camera.
/// Screen coordinates are pixels from the bottom-left corner, y up (as the stick and the camera use them).
struct UIView {
    Vector2 ScreenSize{1280, 720};
    bool HasCamera = false; ///< without a camera world-space canvases are not laid out (headless runs)
    Matrix4 View{1};        ///< world to camera space (left-handed, +z forward)
    Matrix4 Projection{1};  ///< camera space to clip space
};

} // namespace engine
