/*
 * Places a primitive mesh in the world and works out the box around it. The matrix comes from the
 * transform, Offset and Size, and the box from that matrix and the mesh's unit bounds.
 * CurrentPlacement caches both for callers that ask repeatedly, while MeshToWorld and WorldBounds
 * compute them afresh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstring>

namespace engine {

void MeshRenderer::SetAlpha(float alpha) {
    _material.BaseColor.w = Clamp01(alpha);
    // Going back to 1 leaves Transparent as it is, so an opaque look needs the flag cleared
    // through the material.
    if (alpha < 1.0f) _material.Transparent = true;
}

bool MeshRenderer::ShouldDraw() const {
    return _visible && IsActiveAndEnabled() && _material.BaseColor.w > 0.0f;
}

Matrix4 MeshRenderer::MeshToWorld() const {
    Matrix4 m = GetTransform().LocalToWorld();
    // Offset is applied before Size, so it is not scaled by it: an Offset of 1 up stays 1 local
    // unit at Size 2.
    m = glm::translate(m, Offset);
    return glm::scale(m, Size);
}

Bounds MeshRenderer::LocalBounds(PrimitiveMesh mesh) {
    switch (mesh) {
    case PrimitiveMesh::Capsule:
    case PrimitiveMesh::Cylinder:
        return Bounds({0, 0, 0}, {1, 2, 1});
    case PrimitiveMesh::Plane:
    case PrimitiveMesh::Ring:
        return Bounds({0, 0, 0}, {1, 0, 1});
    case PrimitiveMesh::Quad:
        return Bounds({0, 0, 0}, {1, 1, 0});
    default:
        return Bounds({0, 0, 0}, {1, 1, 1});
    }
}

namespace {
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

Bounds BoundsOf(PrimitiveMesh mesh, const Matrix4& m) {
    const Bounds local = MeshRenderer::LocalBounds(mesh);
    const Vector3 c = Vector3(m * Vector4(local.Center, 1.0f));
    // Extent of a transformed box: sum of the absolute axis contributions.
    const Vector3 h = local.Extents;
    // A unit box turned 45 degrees about y has half extents of 0.5 * 0.707 + 0.5 * 0.707 = 0.707
    // in x and z, so its box is about 1.41 wide.
    const Vector3 e =
        glm::abs(Vector3(m[0])) * h.x + glm::abs(Vector3(m[1])) * h.y + glm::abs(Vector3(m[2])) * h.z;
    return Bounds(c, e * 2.0f);
}
} // namespace

Bounds MeshRenderer::WorldBounds() const {
    return BoundsOf(Mesh, MeshToWorld());
}

const MeshRenderer::Placement& MeshRenderer::CurrentPlacement() const {
    if (!_transform) _transform = &GetTransform(); // an object keeps its transform for life
    const std::uint64_t changes = _transform->Changes();
    // Mesh, Offset and Size are public fields with no setter to mark a change, so they are
    // compared with the values used last time.
    if (_placed && changes == _placedAt && Mesh == _placedMesh && SameBits(Offset, _placedOffset) &&
        SameBits(Size, _placedSize))
        return _placement;
    _placement.MeshToWorld = MeshToWorld();
    _placement.World = BoundsOf(Mesh, _placement.MeshToWorld);
    _placedAt = changes;
    _placedMesh = Mesh;
    _placedOffset = Offset;
    _placedSize = Size;
    _placed = true;
    return _placement;
}

void MeshRenderer::PrefetchTransform() const {
    // The pointer is filled by the first CurrentPlacement call; until then there is nothing to
    // prefetch.
    if (!_transform) return;
    const char* p = reinterpret_cast<const char*>(_transform);
    for (std::size_t at = 0; at < sizeof(Transform); at += 64)
        __builtin_prefetch(p + at);
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Of(GetWorld()).Add(*this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Of(GetWorld()).Remove(*this);
}

} // namespace engine
