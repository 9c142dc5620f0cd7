#include "frontend/PrimitiveMeshes.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace frontend {

using engine::Pi;
using engine::Vector3;

namespace {

class Builder {
public:
    std::uint32_t Vertex(Vector3 p, Vector3 n, float inner = 0.0f) {
        n = engine::Normalized(n);
        _mesh.Vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, inner});
        return static_cast<std::uint32_t>(_mesh.Vertices.size() - 1);
    }
    /// Winds the triangle so that its front faces along its vertices' normals.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 pa = P(a), pb = P(b), pc = P(c);
        const Vector3 n = N(a) + N(b) + N(c);
        const Vector3 g = glm::cross(pb - pa, pc - pa);
        if (glm::dot(g, n) > 0) std::swap(b, c); // left-handed: visible winding has its cross product inward
        _mesh.Indices.insert(_mesh.Indices.end(), {a, b, c});
    }
    void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    MeshData Take() { return std::move(_mesh); }

private:
    Vector3 P(std::uint32_t i) const {
        const auto& v = _mesh.Vertices[i].Position;
        return {v[0], v[1], v[2]};
    }
    Vector3 N(std::uint32_t i) const {
        const auto& v = _mesh.Vertices[i].Normal;
        return {v[0], v[1], v[2]};
    }
    MeshData _mesh;
};

// Segments around the round primitives at each detail level; rings from pole to pole are about half as
// many.
constexpr int kSegmentsAt[DetailLevels] = {24, 16, 12, 8, 6, 4};

void Box(Builder& b) {
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(n, u);
        const Vector3 c = n * 0.5f;
        const auto a = b.Vertex(c - u * 0.5f - v * 0.5f, n);
        const auto bb = b.Vertex(c + u * 0.5f - v * 0.5f, n);
        const auto cc = b.Vertex(c + u * 0.5f + v * 0.5f, n);
        const auto d = b.Vertex(c - u * 0.5f + v * 0.5f, n);
        b.QuadFace(a, bb, cc, d);
    }
}

// A sphere of radius 0.5 split at the equator by `stretch` (capsules move the halves apart).
void RoundBody(Builder& b, float stretch, int segments) {
    const int rings = (segments / 2 + 1) / 2 * 2; // even, so that a row runs round the equator
    std::vector<std::vector<std::uint32_t>> rows;
    for (int r = 0; r <= rings; ++r) {
        const float phi = Pi * static_cast<float>(r) / rings; // 0 at the top
        const float y = std::cos(phi) * 0.5f;
        const float rad = std::sin(phi) * 0.5f;
        // Capsules need the equator twice: once for each half.
        const int copies = (stretch > 0 && r == rings / 2) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const float shift =
                stretch > 0 ? ((r < rings / 2 || (r == rings / 2 && copy == 0)) ? stretch : -stretch) : 0.0f;
            std::vector<std::uint32_t> row;
            for (int s = 0; s <= segments; ++s) {
                const float theta = 2 * Pi * static_cast<float>(s) / segments;
                const Vector3 n(std::cos(theta) * std::sin(phi), std::cos(phi),
                                std::sin(theta) * std::sin(phi));
                row.push_back(b.Vertex({std::cos(theta) * rad, y + shift, std::sin(theta) * rad}, n));
            }
            rows.push_back(std::move(row));
        }
    }
    for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = rows[r][s], c = rows[r][s + 1], d = rows[r + 1][s + 1], e = rows[r + 1][s];
            if (r == 0) {
                b.Triangle(a, d, e); // the pole row has no width
            } else if (r + 2 == rows.size()) {
                b.Triangle(a, c, e);
            } else {
                b.QuadFace(a, c, d, e);
            }
        }
}

void Disc(Builder& b, float y, Vector3 n, int segments) {
    const auto centre = b.Vertex({0, y, 0}, n);
    std::uint32_t prev = 0;
    for (int s = 0; s <= segments; ++s) {
        const float t = 2 * Pi * static_cast<float>(s) / segments;
        const auto v = b.Vertex({std::cos(t) * 0.5f, y, std::sin(t) * 0.5f}, n);
        if (s > 0) b.Triangle(centre, prev, v);
        prev = v;
    }
}

void Cylinder(Builder& b, int segments) {
    std::uint32_t pt = 0, pb = 0;
    for (int s = 0; s <= segments; ++s) {
        const float t = 2 * Pi * static_cast<float>(s) / segments;
        const Vector3 n(std::cos(t), 0, std::sin(t));
        const auto top = b.Vertex({n.x * 0.5f, 1.0f, n.z * 0.5f}, n);
        const auto bottom = b.Vertex({n.x * 0.5f, -1.0f, n.z * 0.5f}, n);
        if (s > 0) b.QuadFace(pt, top, bottom, pb);
        pt = top;
        pb = bottom;
    }
    Disc(b, 1.0f, {0, 1, 0}, segments);
    Disc(b, -1.0f, {0, -1, 0}, segments);
}

void Cone(Builder& b, int segments) {
    // Slant normals: the side rises 1 over a run of 0.5.
    std::uint32_t pb = 0;
    for (int s = 0; s <= segments; ++s) {
        const float t = 2 * Pi * static_cast<float>(s) / segments;
        const Vector3 n = engine::Normalized(Vector3(std::cos(t), 0.5f, std::sin(t)));
        const auto bottom = b.Vertex({std::cos(t) * 0.5f, -0.5f, std::sin(t) * 0.5f}, n);
        const float tm = 2 * Pi * (static_cast<float>(s) - 0.5f) / segments;
        const auto tip =
            b.Vertex({0, 0.5f, 0}, engine::Normalized(Vector3(std::cos(tm), 0.5f, std::sin(tm))));
        if (s > 0) b.Triangle(pb, bottom, tip);
        pb = bottom;
    }
    Disc(b, -0.5f, {0, -1, 0}, segments);
}

void Plane(Builder& b) {
    // A grid rather than one quad: the light and fog are worked out per vertex, and a ground plane reaches
    // from under the camera into the distance.
    constexpr int cells = 8;
    const Vector3 n(0, 1, 0);
    const auto at = [](int i) { return static_cast<float>(i) / cells - 0.5f; };
    std::vector<std::uint32_t> ids;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            ids.push_back(b.Vertex({at(x), 0, at(z)}, n));
    const auto id = [&](int x, int z) { return ids[static_cast<std::size_t>(z * (cells + 1) + x)]; };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            b.QuadFace(id(x, z), id(x + 1, z), id(x + 1, z + 1), id(x, z + 1));
}

void Quad(Builder& b) {
    const Vector3 n(0, 0, -1);
    b.QuadFace(b.Vertex({-0.5f, -0.5f, 0}, n), b.Vertex({0.5f, -0.5f, 0}, n), b.Vertex({0.5f, 0.5f, 0}, n),
               b.Vertex({-0.5f, 0.5f, 0}, n));
}

void Ring(Builder& b, int segments) {
    // Inner vertices are built at a quarter of the radius so the winding sees the ring's area, then moved
    // onto the outer circle (BuildPrimitive); the shader pulls them in to the renderer's RingInner.
    const Vector3 n(0, 1, 0);
    std::uint32_t po = 0, pi = 0;
    for (int s = 0; s <= segments; ++s) {
        const float t = 2 * Pi * static_cast<float>(s) / segments;
        const Vector3 d(std::cos(t) * 0.5f, 0, std::sin(t) * 0.5f);
        const auto outer = b.Vertex(d, n, 0.0f);
        const auto inner = b.Vertex(d * 0.5f, n, 1.0f);
        if (s > 0) b.QuadFace(po, outer, inner, pi);
        po = outer;
        pi = inner;
    }
}

} // namespace

int DetailLevelsOf(engine::PrimitiveMesh kind) {
    using engine::PrimitiveMesh;
    const bool round = kind == PrimitiveMesh::Sphere || kind == PrimitiveMesh::Capsule ||
                       kind == PrimitiveMesh::Cylinder || kind == PrimitiveMesh::Cone ||
                       kind == PrimitiveMesh::Ring;
    return round ? DetailLevels : 1;
}

int DetailLevelFor(float radiusPixels) {
    // The silhouette of n segments falls inside the true circle by r (1 - cos(pi / n)); keep that under
    // a pixel (edges are not smoothed anyway).
    for (int level = DetailLevels - 1; level > 0; --level) {
        const float n = static_cast<float>(kSegmentsAt[level]);
        if (radiusPixels * (1.0f - std::cos(Pi / n)) <= 1.0f) return level;
    }
    return 0;
}

MeshData BuildPrimitive(engine::PrimitiveMesh kind, int detail) {
    using engine::PrimitiveMesh;
    detail = std::clamp(detail, 0, DetailLevelsOf(kind) - 1);
    const int segments = kSegmentsAt[detail];
    Builder b;
    switch (kind) {
    case PrimitiveMesh::Box:
        Box(b);
        break;
    case PrimitiveMesh::Sphere:
        RoundBody(b, 0.0f, segments);
        break;
    case PrimitiveMesh::Capsule:
        RoundBody(b, 0.5f, segments);
        break;
    case PrimitiveMesh::Cylinder:
        Cylinder(b, segments);
        break;
    case PrimitiveMesh::Cone:
        Cone(b, segments);
        break;
    case PrimitiveMesh::Plane:
        Plane(b);
        break;
    case PrimitiveMesh::Quad:
        Quad(b);
        break;
    case PrimitiveMesh::Ring:
        Ring(b, segments * 2); // flat on the ground and often wide: twice as smooth
        break;
    }
    MeshData m = b.Take();
    if (kind == PrimitiveMesh::Ring)
        for (MeshVertex& v : m.Vertices)
            if (v.Inner > 0) {
                v.Position[0] *= 2.0f;
                v.Position[2] *= 2.0f;
            }
    return m;
}

MeshData BuildBoxSides() {
    MeshData box = BuildPrimitive(engine::PrimitiveMesh::Box);
    std::vector<std::uint32_t> sides;
    for (std::size_t i = 0; i + 2 < box.Indices.size(); i += 3)
        if (std::abs(box.Vertices[box.Indices[i]].Normal[1]) < 0.5f)
            sides.insert(sides.end(), {box.Indices[i], box.Indices[i + 1], box.Indices[i + 2]});
    box.Indices = std::move(sides);
    return box;
}

MeshData BuildBoxCorner(int corner) {
    MeshData box = BuildPrimitive(engine::PrimitiveMesh::Box);
    const float side[3] = {corner & 1 ? -1.0f : 1.0f, corner & 2 ? -1.0f : 1.0f, corner & 4 ? -1.0f : 1.0f};
    std::vector<std::uint32_t> faces;
    for (std::size_t i = 0; i + 2 < box.Indices.size(); i += 3) {
        const float* n = box.Vertices[box.Indices[i]].Normal;
        bool keep = false;
        for (int a = 0; a < 3; ++a)
            keep = keep || n[a] * side[a] > 0.5f;
        if (keep) faces.insert(faces.end(), {box.Indices[i], box.Indices[i + 1], box.Indices[i + 2]});
    }
    box.Indices = std::move(faces);
    return box;
}

int BoxCornerFacing(const engine::Matrix4& m, const engine::Vector3& eye) {
    const Vector3 axis[3] = {Vector3(m[0]), Vector3(m[1]), Vector3(m[2])};
    if (glm::dot(glm::cross(axis[0], axis[1]), axis[2]) <= 0.0f) return -1;
    const Vector3 toEye = eye - Vector3(m[3]);
    int corner = 0;
    for (int a = 0; a < 3; ++a) {
        // The outward normal of the +a face is across the other two axes; the eye on the centre's minus
        // side of it cannot see that face, and on the plus side cannot see the -a face.
        const Vector3 n = glm::cross(axis[(a + 1) % 3], axis[(a + 2) % 3]);
        if (glm::dot(toEye, n) < 0.0f) corner |= 1 << a;
    }
    return corner;
}

MeshData BuildTopPiece() {
    Builder b;
    const Vector3 n(0, 1, 0);
    // Split from (0, 1) to (1, 0), the way the box's top is split.
    b.QuadFace(b.Vertex({0, 0.5f, 1}, n), b.Vertex({0, 0.5f, 0}, n), b.Vertex({1, 0.5f, 0}, n),
               b.Vertex({1, 0.5f, 1}, n));
    return b.Take();
}

} // namespace frontend
