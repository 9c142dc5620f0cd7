#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

/// RGBA in x, y, z, w (alpha is w), each channel 0 to 1, drawn as given (no gamma conversion), so authored
/// hex colours look as picked.
using Color = Vector4;

/// A colour from 0xRRGGBB and an alpha.
constexpr Color Rgb(std::uint32_t hex, float alpha = 1.0f) {
    return Color(static_cast<float>((hex >> 16) & 0xff) / 255.0f,
                 static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
                 alpha);
}
inline Color WithAlpha(Color c, float alpha) {
    c.w = alpha;
    return c;
}
/// Linear blend of every channel, t clamped to [0, 1].
inline Color LerpColor(const Color& a, const Color& b, float t) {
    return glm::mix(a, b, Clamp01(t));
}

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Green{0, 1, 0, 1};
inline constexpr Color Blue{0, 0, 1, 1};
inline constexpr Color Yellow{1, 0.92f, 0.016f, 1};
inline constexpr Color Gray{0.5f, 0.5f, 0.5f, 1};
} // namespace Colors

} // namespace engine
