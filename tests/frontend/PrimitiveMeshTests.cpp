#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::PrimitiveMesh;
using engine::Vector3;

namespace {

constexpr PrimitiveMesh kAll[] = {PrimitiveMesh::Box,      PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                  PrimitiveMesh::Cylinder, PrimitiveMesh::Cone,   PrimitiveMesh::Plane,
                                  PrimitiveMesh::Quad,     PrimitiveMesh::Ring};

// Every tessellation of a kind fills the box MeshRenderer promises for it: nothing sticks out, and the
// outline reaches the box on every axis, short only by what its segments cut off a circle.
TEST(PrimitiveMeshTest, EveryDetailLevelFillsTheKindsBounds) {
    for (PrimitiveMesh kind : kAll)
        for (int level = 0; level < frontend::DetailLevelsOf(kind); ++level) {
            const frontend::MeshData mesh = frontend::BuildPrimitive(kind, level);
            ASSERT_FALSE(mesh.Indices.empty());
            ASSERT_EQ(mesh.Indices.size() % 3, 0u);
            Vector3 lo(1e9f), hi(-1e9f);
            float widest = 0; // round kinds: the corners of the outline lie on the true circle
            for (const frontend::MeshVertex& v : mesh.Vertices) {
                Vector3 p(v.Position[0], v.Position[1], v.Position[2]);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
                widest = std::max(widest, std::hypot(p.x, p.z));
            }
            if (frontend::DetailLevelsOf(kind) > 1) {
                EXPECT_NEAR(widest, 0.5f, 1e-4f) << static_cast<int>(kind) << " level " << level;
            }
            const engine::Bounds b = engine::MeshRenderer::LocalBounds(kind);
            // The coarsest level has 6 segments: a hexagon's flat sides sit cos(30 deg) from the centre.
            const float reach = std::cos(engine::Pi / 6.0f) - 1e-4f;
            for (int a = 0; a < 3; ++a) {
                SCOPED_TRACE(testing::Message()
                             << "kind " << static_cast<int>(kind) << " level " << level << " axis " << a);
                EXPECT_LE(hi[a], b.Max()[a] + 1e-4f);
                EXPECT_GE(lo[a], b.Min()[a] - 1e-4f);
                EXPECT_GE(hi[a] - b.Center[a], (b.Max()[a] - b.Center[a]) * reach);
                EXPECT_LE(lo[a] - b.Center[a], (b.Min()[a] - b.Center[a]) * reach);
            }
            for (std::uint32_t i : mesh.Indices)
                ASSERT_LT(i, mesh.Vertices.size());
        }
}

TEST(PrimitiveMeshTest, CoarserLevelsHaveFewerTriangles) {
    for (PrimitiveMesh kind : kAll) {
        const int levels = frontend::DetailLevelsOf(kind);
        EXPECT_GE(levels, 1);
        for (int level = 1; level < levels; ++level)
            EXPECT_LT(frontend::BuildPrimitive(kind, level).Indices.size(),
                      frontend::BuildPrimitive(kind, level - 1).Indices.size())
                << static_cast<int>(kind) << " level " << level;
    }
    EXPECT_EQ(frontend::DetailLevelsOf(PrimitiveMesh::Box), 1);
    EXPECT_EQ(frontend::DetailLevelsOf(PrimitiveMesh::Sphere), frontend::DetailLevels);
}

// The level chosen for a size on screen never gets coarser as the size grows, ends at the finest for
// anything large and at the coarsest for a speck.
TEST(PrimitiveMeshTest, DetailFollowsTheSizeOnScreen) {
    EXPECT_EQ(frontend::DetailLevelFor(0.0f), frontend::DetailLevels - 1);
    EXPECT_EQ(frontend::DetailLevelFor(2.0f), frontend::DetailLevels - 1);
    EXPECT_EQ(frontend::DetailLevelFor(1000.0f), 0);
    int previous = frontend::DetailLevelFor(0.0f);
    for (float r = 0.5f; r < 400.0f; r *= 1.1f) {
        const int level = frontend::DetailLevelFor(r);
        EXPECT_LE(level, previous) << r;
        previous = level;
    }
}

} // namespace
