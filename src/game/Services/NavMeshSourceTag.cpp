/*
 * Keeps shared lists of tagged meshes and modifier volumes and turns them into navigation build
 * sources. Enabling a tag appends what its object has, and disabling takes it out again. The
 * collect methods append to the caller's vector without clearing it. FromRenderer maps a single
 * primitive and needs no tag, so NavMeshService uses it on scene renderers too.
 */
#include "game/Services/NavMeshSourceTag.h"

#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/render/MeshRenderer.h"
#include "game/Extensions/Extensions.h"

#include <algorithm>
#include <memory>

namespace game {

namespace {
// Also drops references that have gone empty. A null item, from an object without such a
// component, therefore removes only those.
template <class T> void Remove(std::vector<engine::Ref<T>>& list, const T* item) {
    std::erase_if(list, [item](const engine::Ref<T>& r) { return !r || r.Get() == item; });
}

// Built on the first call and shared by every plane source; the mesh is 1 x 1 around the origin,
// and the source's transform places it.
std::shared_ptr<const engine::NavMeshTriangles> UnitPlane() {
    static const auto plane = [] {
        auto t = std::make_shared<engine::NavMeshTriangles>();
        t->Vertices = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
        t->Indices = {0, 1, 2, 0, 2, 3}; // clockwise seen from above: faces up
        return t;
    }();
    return plane;
}
} // namespace

void NavMeshSourceTag::OnEnable() {
    if (auto* m = GetComponent<engine::MeshRenderer>()) Meshes.emplace_back(m);
    if (auto* v = GetComponent<engine::NavMeshModifierVolume>()) VolumeModifiers.emplace_back(v);
}

// The components are looked up again, not remembered, so this relies on the object still having
// the ones OnEnable added.
void NavMeshSourceTag::OnDisable() {
    Remove(Meshes, GetComponent<engine::MeshRenderer>());
    Remove(VolumeModifiers, GetComponent<engine::NavMeshModifierVolume>());
}

std::optional<engine::NavMeshBuildSource> NavMeshSourceTag::FromRenderer(const engine::MeshRenderer& renderer,
                                                                         int area) {
    engine::NavMeshBuildSource s;
    s.Transform = renderer.MeshToWorld();
    s.Area = area;
    s.Layer = renderer.Owner().Layer();
    using P = engine::PrimitiveMesh;
    using Shape = engine::NavMeshBuildSource::Shape;
    switch (renderer.Mesh) {
    case P::Box:
        s.SourceShape = Shape::Box;
        s.Size = engine::Vec3::One;
        return s;
    case P::Sphere:
        s.SourceShape = Shape::Sphere;
        s.Size = engine::Vec3::One;
        return s;
    case P::Capsule:
    case P::Cylinder:
        s.SourceShape = Shape::Capsule;
        // Twice as tall as the unit box and sphere: 1 across and 2 high before the transform.
        s.Size = {1, 2, 1};
        return s;
    case P::Plane:
        s.SourceShape = Shape::Mesh;
        s.MeshData = UnitPlane();
        return s;
    default:
        return std::nullopt;
    }
}

void NavMeshSourceTag::CollectMeshes(std::vector<engine::NavMeshBuildSource>& sources) {
    // A reference can go empty between two sweeps of Remove, so empty ones are skipped here.
    for (const auto& m : Meshes)
        if (m)
            if (auto s = FromRenderer(*m, engine::NavArea::Walkable)) sources.push_back(*s);
}

void NavMeshSourceTag::CollectModifierVolumes(std::uint32_t layerMask,
                                              std::vector<engine::NavMeshBuildSource>& sources) {
    for (const auto& v : VolumeModifiers) {
        if (!v || !Extensions::CompareLayers(v->Owner(), layerMask)) continue;
        if (!v->AffectsAgentType(AgentTypeId)) continue;
        sources.push_back(v->ToSource());
    }
}

} // namespace game
