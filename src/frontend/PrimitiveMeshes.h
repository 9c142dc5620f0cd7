#pragma once

#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace frontend {

/// One vertex of a built-in mesh. `Inner` is 1 on the inner edge of a ring (the shader pulls those in to
/// the renderer's RingInner), else 0.
struct MeshVertex {
    float Position[3];
    float Normal[3];
    float Inner;
};

/// Geometry of one primitive, triangles wound so that their front faces the outside (counter-clockwise on
/// screen in our left-handed world seen through a standard OpenGL projection).
struct MeshData {
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices;
};

inline constexpr int PrimitiveCount = 8;
/// Round primitives come in this many tessellations, 0 the finest; small ones on screen take coarser ones.
inline constexpr int DetailLevels = 5;

/// 1 for the flat-sided kinds (box, plane, quad), DetailLevels for the round ones.
int DetailLevelsOf(engine::PrimitiveMesh kind);
/// The coarsest level whose outline stays within a pixel of a true circle of this radius on screen.
int DetailLevelFor(float radiusPixels);

/// The unit mesh of a kind, as MeshRenderer documents its shape and size, at a detail level (clamped to
/// the kind's levels).
MeshData BuildPrimitive(engine::PrimitiveMesh kind, int detail = 0);

} // namespace frontend
