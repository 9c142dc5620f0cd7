#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFactor(Vector2 screenSize) const {
    const float rw = std::max(ReferenceResolution.x, 1.0f);
    const float rh = std::max(ReferenceResolution.y, 1.0f);
    const float sw = std::max(screenSize.x, 1.0f) / rw;
    const float sh = std::max(screenSize.y, 1.0f) / rh;
    const float m = Clamp01(MatchWidthOrHeight);
    // Blend in log space so that half-way between a 2x and a 0.5x match is 1x, not 1.25x.
    return std::exp2(std::log2(sw) * (1.0f - m) + std::log2(sh) * m);
}

void Canvas::OnEnable() {
    UISystem::Of(GetWorld()).Register(*this);
}

void Canvas::OnDisable() {
    UISystem::Of(GetWorld()).Unregister(*this);
}

} // namespace engine
