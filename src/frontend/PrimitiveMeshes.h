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
inline constexpr int DetailLevels = 6;

/// 1 for the flat-sided kinds (box, plane, quad), DetailLevels for the round ones.
int DetailLevelsOf(engine::PrimitiveMesh kind);
/// The coarsest level whose outline stays within a pixel of a true circle of this radius on screen.
int DetailLevelFor(float radiusPixels);

/// The unit mesh of a kind, as MeshRenderer documents its shape and size, at a detail level (clamped to
/// the kind's levels).
MeshData BuildPrimitive(engine::PrimitiveMesh kind, int detail = 0);

/// The unit box without its top and bottom: the sides of a ground slab, whose top is drawn in pieces.
MeshData BuildBoxSides();
/// The three faces of the unit box that look towards one corner: bit 0 of `corner` picks -x over +x, bit 1
/// -y over +y, bit 2 -z over +z. Seen from outside, no more than these three of a box face the eye.
MeshData BuildBoxCorner(int corner);
/// The corner (as BuildBoxCorner takes it) whose faces include every face of the box drawn with matrix `m`
/// that faces `eye`, or -1 when the matrix mirrors the box (its faces then wind the other way round).
int BoxCornerFacing(const engine::Matrix4& m, const engine::Vector3& eye);
/// A square facing up at y = 0.5 with its corners at x, z of 0 and 1 (the vertex shader places it on
/// the part of a box's top it draws), wound as the box's top and split into its triangles the same way:
/// from corner (0, 1) to (1, 0).
MeshData BuildTopPiece();

} // namespace frontend
