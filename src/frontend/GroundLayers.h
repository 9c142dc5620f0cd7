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

namespace frontend {

/// A flat box of the ground as it is drawn: its rectangle (x, z), the heights of its bottom and top, and
/// which diagonal splits its top into two triangles (true: from Min to Max, false: the other one).
struct GroundSlab {
    engine::Vector2 Min, Max;
    float Bottom = 0, Top = 0;
    bool RisingDiagonal = true;
    bool operator==(const GroundSlab&) const = default;
};

/// A rectangle (x, z) of one slab's top that shows.
struct GroundPiece {
    int Slab = 0;
    engine::Vector2 Min, Max;
};

/// The parts of each slab's top that no higher slab covers. A higher slab covers what lies under its
/// rectangle only where it reaches down to that top (its bottom no higher): then anything seen there
/// meets the higher slab first. Slabs of the same height cover the ones after them. A slab's pieces do
/// not overlap, and each lies on one side of the diagonal of its top (see RisingDiagonal) or has it from
/// corner to corner: split the same way and shaded from the corners of its slab's triangles, a piece
/// looks like that part of the slab's own top.
std::vector<GroundPiece> VisibleTops(const std::vector<GroundSlab>& slabs);

} // namespace frontend
