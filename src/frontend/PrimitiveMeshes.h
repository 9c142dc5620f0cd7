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

/// The unit mesh of a kind, as MeshRenderer documents its shape and size.
MeshData BuildPrimitive(engine::PrimitiveMesh kind);

inline constexpr int PrimitiveCount = 8;

} // namespace frontend
