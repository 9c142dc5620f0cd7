#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"

#include <cstdint>
#include <vector>

namespace engine {
class NavMesh;
struct NavMeshBuildSource;
} // namespace engine

namespace game {

/// Owns the one run-time navigation mesh: builds it inside a box centred on this object from the scene's
/// geometry and modifier volumes, synchronously the first time (then raises Initialized), asynchronously
/// afterwards (the old mesh stays in use until the new one is swapped in).
class NavMeshService : public engine::Component, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "NavMeshService";

    /// Size of the build box, centred on this object's world position.
    engine::Vector3 NavMeshSize{120, 40, 120};

    /// Raised once, at the end of the first build.
    engine::Event<> Initialized;
    /// True once the first build has finished.
    bool IsInitialized() const { return !_firstBake; }

    /// Builds the mesh: the first time now, later on a worker.
    void ReBake();

    /// The surface whose settings the build uses (layers, geometry, area, agent type and its build
    /// settings). Without one, a surface on this object, else the defaults.
    void SetSurface(engine::NavMeshSurface* surface) { _navMeshSurface.Reset(surface); }
    /// The mesh in use, or nullptr before the first build.
    const engine::NavMesh* NavMeshData() const;

    /// The sources a build would use now (exposed for tests and the debug view).
    std::vector<engine::NavMeshBuildSource> CollectSources() const;

private:
    struct SurfaceSettings {
        std::uint32_t LayerMask = 0xffffffffu;
        engine::NavMeshCollectGeometry CollectObjects = engine::NavMeshCollectGeometry::PhysicsColliders;
        int DefaultArea = 0;
        engine::NavMeshBuildSettings Build;
    };
    SurfaceSettings Surface() const;
    engine::NavMeshBounds BuildBox() const;

    engine::Ref<engine::NavMeshSurface> _navMeshSurface;
    bool _firstBake = true;
};

} // namespace game
