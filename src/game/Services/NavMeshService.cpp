/*
 * Gathers what a navigation mesh is built from and hands it to the world's NavMeshSystem. ReBake
 * resolves the surface settings and the box, collects sources under the same two, and passes
 * everything on. The finished mesh is not stored here; NavMeshData reads it back from the system.
 * Scene geometry enters the source list first and modifier volumes follow it.
 */
#include "game/Services/NavMeshService.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/nav/NavMeshSourceCollector.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/Extensions/Extensions.h"
#include "game/Services/NavMeshSourceTag.h"

#include <algorithm>

namespace game {

NavMeshService::SurfaceSettings NavMeshService::Surface() const {
    SurfaceSettings s;
    const engine::NavMeshSurface* surface = _navMeshSurface.Get();
    // An assigned surface wins over one on this object. The search waits until the service is
    // awake because a detached instance has no object to search.
    if (!surface && IsAwake()) surface = GetComponent<engine::NavMeshSurface>();
    if (surface) {
        s.LayerMask = surface->LayerMask;
        s.CollectObjects = surface->CollectObjects;
        s.DefaultArea = surface->DefaultArea;
        s.Build = surface->BuildSettings;
    }
    return s;
}

engine::NavMeshBounds NavMeshService::BuildBox() const {
    // A service that was never put on an object (handed out before the registry is filled) sits at 0.
    const engine::Vector3 centre = IsAwake() ? GetTransform().Position() : engine::Vec3::Zero;
    return {centre, NavMeshSize};
}

const engine::NavMesh* NavMeshService::NavMeshData() const {
    return engine::NavMeshSystem::Of(engine::World::Current()).Mesh();
}

std::vector<engine::NavMeshBuildSource> NavMeshService::CollectSources() const {
    // A service that is on no object has no world of its own, so it works on the current one.
    engine::World& world = IsAwake() ? GetWorld() : engine::World::Current();
    const SurfaceSettings surface = Surface();
    const engine::NavMeshBounds box = BuildBox();
    std::vector<engine::NavMeshBuildSource> sources;

    // Scene geometry on the surface's layers, of the surface's kind, with its default area.
    if (surface.CollectObjects == engine::NavMeshCollectGeometry::PhysicsColliders) {
        engine::NavMeshSourceCollector::CollectColliders(world, box, surface.LayerMask, surface.DefaultArea,
                                                         sources);
    } else {
        for (engine::Scene* scene : world.Scenes().LoadedScenes())
            for (const auto& object : scene->Objects()) {
                if (!object->ActiveInHierarchy() || !Extensions::CompareLayers(*object, surface.LayerMask))
                    continue;
                for (engine::MeshRenderer* r : object->GetComponents<engine::MeshRenderer>()) {
                    if (!r->IsActiveAndEnabled()) continue;
                    auto src = NavMeshSourceTag::FromRenderer(*r, surface.DefaultArea);
                    if (!src) continue;
                    // Rough reach of the unit mesh: its centre plus the longest scaled axis.
                    const engine::Vector3 c(src->Transform[3]);
                    // Columns 0 to 2 of the transform are the scaled axes. A box scaled (4, 1, 2)
                    // gets reach 4 and is tested as a cube from centre - 4 to centre + 4. This
                    // overestimates a box, whose corners lie within about 0.87 of the longest
                    // axis, so one near the edge may be kept although it lies outside.
                    const float reach = std::max({glm::length(engine::Vector3(src->Transform[0])),
                                                  glm::length(engine::Vector3(src->Transform[1])),
                                                  glm::length(engine::Vector3(src->Transform[2]))});
                    if (box.Intersects(c - engine::Vector3(reach), c + engine::Vector3(reach)))
                        sources.push_back(*src);
                }
            }
    }

    // Modifier volumes on the surface's layers that apply to its agent type.
    const auto& nav = engine::NavMeshSystem::Of(world);
    // Unlike the renderers above, volumes are added without a test against the box.
    for (const engine::NavMeshModifierVolume* v : nav.ModifierVolumes()) {
        if (!Extensions::CompareLayers(v->Owner(), surface.LayerMask)) continue;
        if (!v->AffectsAgentType(surface.Build.AgentTypeId)) continue;
        sources.push_back(v->ToSource());
    }
    return sources;
}

void NavMeshService::ReBake() {
    engine::World& world = IsAwake() ? GetWorld() : engine::World::Current();
    auto& nav = engine::NavMeshSystem::Of(world);
    const SurfaceSettings surface = Surface();
    auto sources = CollectSources();
    if (_firstBake) {
        nav.Build(surface.Build, std::move(sources), BuildBox());
        // Cleared before the event so that handlers already see IsInitialized() as true, and a
        // handler that calls ReBake takes the asynchronous path instead of building and raising
        // Initialized again.
        _firstBake = false;
        Initialized.Raise();
        return;
    }
    nav.BuildAsync(surface.Build, std::move(sources), BuildBox());
}

} // namespace game
