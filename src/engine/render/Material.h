#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace engine {

/// How a surface looks: a base colour lit by the scene's light, plus optional glow.
struct Material {
    Color BaseColor = Colors::White;
    /// Drawn blended after the opaque world (far to near) with the colour's alpha; fades switch it on.
    bool Transparent = false;
    /// Added on top of the lit colour (0 = none); a colour at full strength makes the surface glow.
    Vector3 Emissive{0, 0, 0};
    /// Not lit at all: drawn in its base colour (markers, rings on the ground, effects).
    bool Unlit = false;
};

} // namespace engine
