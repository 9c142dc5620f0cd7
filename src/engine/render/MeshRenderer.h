#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Material.h"

#include <cstddef>

namespace engine {

/// Built-in meshes, all centred on the object's origin and of unit size unless stated:
enum class PrimitiveMesh {
    Box,      ///< 1 x 1 x 1
    Sphere,   ///< diameter 1
    Capsule,  ///< height 2 along y, diameter 1
    Cylinder, ///< height 2 along y, diameter 1
    Cone,     ///< height 1 along y (base at -0.5, tip at +0.5), base diameter 1
    Plane,    ///< 1 x 1 in x/z, facing +y
    Quad,     ///< 1 x 1 in x/y, facing -z (towards a camera that looks along +z)
    Ring,     ///< flat annulus in x/z facing +y, outer diameter 1, inner diameter RingInner
};

/// Draws one primitive mesh at its object's transform, with a material and an optional soft blob shadow
/// on the ground under it.
class MeshRenderer final : public Component {
public:
    PrimitiveMesh Mesh = PrimitiveMesh::Box;
    Vector3 Offset{0, 0, 0}; ///< mesh centre in the object's local space (e.g. up by half the height)
    Vector3 Size{1, 1, 1};   ///< mesh scale in the object's local space
    float RingInner = 0.8f;  ///< rings: inner diameter as a share of the outer one
    /// A soft dark disc on the ground (y = 0) under the mesh, fading as it rises; for units and items.
    bool CastShadow = false;
    float ShadowScale = 1.0f; ///< disc size relative to the mesh's footprint

    Material& GetMaterial() { return _material; }
    const Material& GetMaterial() const { return _material; }
    void SetMaterial(const Material& m) { _material = m; }
    Color GetColor() const { return _material.BaseColor; }
    void SetColor(const Color& c) { _material.BaseColor = c; }
    /// Alpha of the base colour; below 1 the material draws as transparent (fades).
    float Alpha() const { return _material.BaseColor.w; }
    void SetAlpha(float alpha);

    /// Hidden renderers stay enabled (and registered) but are not drawn.
    bool IsVisible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    /// Enabled, on an active object, visible and not fully transparent.
    bool ShouldDraw() const;

    /// Object-space matrix of the unit mesh: the transform, then Offset and Size.
    Matrix4 MeshToWorld() const;
    /// The mesh's bounds in its own unit space (before MeshToWorld).
    static Bounds LocalBounds(PrimitiveMesh mesh);
    /// World-space box around the drawn mesh (for culling and shadows).
    Bounds WorldBounds() const;
    /// MeshToWorld and WorldBounds together, worked out again only when the transform (see
    /// Transform::Changes), Mesh, Offset or Size changed since the last call: most of a park stands still,
    /// and the renderer asks for every mesh every frame.
    struct Placement {
        Matrix4 MeshToWorld{1};
        Bounds World;
    };
    const Placement& CurrentPlacement() const;
    /// Hints the processor to load what ShouldDraw and CurrentPlacement read: the whole renderer (its
    /// flags, material and placement lie on several cache lines), or (once it is loaded) its transform.
    /// For loops over many renderers.
    void Prefetch(bool transform) const {
        if (transform) {
            PrefetchTransform();
            return;
        }
        const char* p = reinterpret_cast<const char*>(this);
        for (std::size_t at = 0; at < sizeof(*this); at += 64)
            __builtin_prefetch(p + at);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void PrefetchTransform() const;

    Material _material;
    bool _visible = true;
    mutable Placement _placement;
    mutable const Transform* _transform = nullptr;
    mutable std::uint64_t _placedAt = 0; ///< the transform's Changes() then
    mutable Vector3 _placedOffset{0}, _placedSize{0};
    mutable PrimitiveMesh _placedMesh = PrimitiveMesh::Box;
    mutable bool _placed = false;
};

} // namespace engine
