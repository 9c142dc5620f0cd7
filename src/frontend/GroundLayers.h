#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace frontend {

/// A flat tile of the ground lying along the world's axes: its rectangle on the ground (x, z) and the
/// height of its top.
struct GroundTile {
    engine::Vector2 Min, Max; ///< x, z
    float Top = 0;
};

/// Whether one tile's top fills the whole view of `viewProj` between its near and far planes: then no
/// pixel shows the sky and the frame needs no colour clear.
bool GroundFillsView(const std::vector<GroundTile>& tiles, const engine::Matrix4& viewProj);

} // namespace frontend
