#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/PrimitiveMeshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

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

namespace {

// The pieces of a ground tile's top are shaded as the two triangles of the box's top: the shader takes
// them as split from corner (-0.5, 0.5) to (0.5, -0.5) in x, z.
TEST(PrimitiveMeshTest, BoxTopSplitsAlongTheDiagonalThePiecesAssume) {
    const frontend::MeshData box = frontend::BuildPrimitive(engine::PrimitiveMesh::Box);
    int topTriangles = 0;
    for (std::size_t i = 0; i + 2 < box.Indices.size(); i += 3) {
        bool up = true, first = false, second = false;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& v = box.Vertices[box.Indices[i + k]];
            up = up && v.Normal[1] > 0.5f;
            first = first || (v.Position[0] == -0.5f && v.Position[2] == 0.5f);
            second = second || (v.Position[0] == 0.5f && v.Position[2] == -0.5f);
        }
        if (!up) continue;
        ++topTriangles;
        EXPECT_TRUE(first && second) << "top triangle " << i / 3 << " does not hold the diagonal";
    }
    EXPECT_EQ(topTriangles, 2);
}

TEST(PrimitiveMeshTest, BoxSidesAndTopPieceMakeUpTheBox) {
    const frontend::MeshData sides = frontend::BuildBoxSides();
    for (std::uint32_t i : sides.Indices)
        EXPECT_LT(std::abs(sides.Vertices[i].Normal[1]), 0.5f);
    EXPECT_EQ(sides.Indices.size(), 4u * 6u); // four sides of two triangles
    // The piece faces up and winds like the box's top: its triangles turn the same way seen from above.
    const auto turn = [](const frontend::MeshData& m, std::size_t t) {
        const auto& a = m.Vertices[m.Indices[t]].Position;
        const auto& b = m.Vertices[m.Indices[t + 1]].Position;
        const auto& c = m.Vertices[m.Indices[t + 2]].Position;
        return (b[0] - a[0]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[0] - a[0]);
    };
    const frontend::MeshData piece = frontend::BuildTopPiece();
    const frontend::MeshData box = frontend::BuildPrimitive(engine::PrimitiveMesh::Box);
    float boxTurn = 0;
    for (std::size_t t = 0; t + 2 < box.Indices.size(); t += 3)
        if (box.Vertices[box.Indices[t]].Normal[1] > 0.5f) boxTurn = turn(box, t);
    ASSERT_NE(boxTurn, 0.0f);
    ASSERT_EQ(piece.Indices.size(), 6u);
    for (std::size_t t = 0; t < 6; t += 3) {
        EXPECT_GT(turn(piece, t) * boxTurn, 0.0f);
        EXPECT_GT(piece.Vertices[piece.Indices[t]].Normal[1], 0.99f);
        // Split as the box's top: across from corner (0, 1) to (1, 0).
        bool first = false, second = false;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& p = piece.Vertices[piece.Indices[t + k]].Position;
            first = first || (p[0] == 0.0f && p[2] == 1.0f);
            second = second || (p[0] == 1.0f && p[2] == 0.0f);
        }
        EXPECT_TRUE(first && second) << "piece triangle " << t / 3;
    }
}

} // namespace

namespace {

// A box drawn with its three faces towards the eye must keep every face the eye can see: from anywhere
// around boxes turned, stretched and shifted every way, each face whose outside the eye is on belongs
// to the chosen corner's mesh.
TEST(PrimitiveMeshTest, BoxCornerKeepsEveryFaceTheEyeSees) {
    using engine::Matrix4;
    using engine::Vector3;
    const Matrix4 turned =
        glm::rotate(glm::rotate(Matrix4(1), 0.7f, Vector3(0, 1, 0)), -0.4f, Vector3(1, 0, 0));
    const Matrix4 boxes[] = {
        Matrix4(1), glm::scale(glm::translate(Matrix4(1), Vector3(3, 0.5f, -2)), Vector3(4, 0.2f, 1)),
        glm::scale(glm::translate(turned, Vector3(-1, 2, 5)), Vector3(0.3f, 2, 6)),
        glm::rotate(glm::translate(Matrix4(1), Vector3(0, 0, 3)), 3.0f, Vector3(0, 0, 1)), // upside down
    };
    const Vector3 eyes[] = {{0, 20, -15}, {8, 1, 0}, {-3, -6, 2}, {0.1f, 0.2f, 30}, {5, 5, 5}, {-9, 3, -9}};
    int seen = 0;
    for (std::size_t k = 0; k < std::size(boxes); ++k)
        for (const Vector3& eye : eyes) {
            const Matrix4& m = boxes[k];
            const int corner = frontend::BoxCornerFacing(m, eye);
            ASSERT_GE(corner, 0) << "box " << k;
            const frontend::MeshData faces = frontend::BuildBoxCorner(corner);
            EXPECT_EQ(faces.Indices.size(), 3u * 6u);
            const frontend::MeshData box = frontend::BuildPrimitive(engine::PrimitiveMesh::Box);
            for (std::size_t t = 0; t + 2 < box.Indices.size(); t += 3) {
                const auto& v = box.Vertices[box.Indices[t]];
                const Vector3 n(v.Normal[0], v.Normal[1], v.Normal[2]);
                const Vector3 onFace = Vector3(m * engine::Vector4(n * 0.5f, 1.0f));
                const Vector3 outward = glm::transpose(glm::inverse(glm::mat3(m))) * n;
                if (glm::dot(eye - onFace, outward) <= 0.0f) continue; // faces away
                ++seen;
                bool kept = false;
                for (std::size_t u = 0; u + 2 < faces.Indices.size(); u += 3) {
                    const auto& f = faces.Vertices[faces.Indices[u]];
                    kept = kept || (f.Normal[0] == v.Normal[0] && f.Normal[1] == v.Normal[1] &&
                                    f.Normal[2] == v.Normal[2]);
                }
                EXPECT_TRUE(kept) << "box " << k << " eye " << eye.x << "," << eye.y << "," << eye.z
                                  << " face " << n.x << "," << n.y << "," << n.z;
            }
        }
    EXPECT_GT(seen, 0);
    // A mirrored box winds its faces the other way: it keeps the whole mesh.
    EXPECT_EQ(frontend::BoxCornerFacing(glm::scale(Matrix4(1), Vector3(-1, 1, 1)), {0, 5, -5}), -1);
}

} // namespace
