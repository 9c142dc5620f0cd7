/*
 * Stores the screen size with each side raised to at least 1, so 0 by 0 becomes 1 by 1.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {

void RenderRegistry::SetScreenSize(Vector2 pixels) {
    _screenSize = glm::max(pixels, Vector2(1.0f));
}

} // namespace engine
