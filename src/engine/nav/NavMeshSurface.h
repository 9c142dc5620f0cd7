#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshTypes.h"

#include <cstdint>

namespace engine {

/// Settings of a navigation surface: what to collect for a build and how to voxelise it.
class NavMeshSurface final : public Component {
public:
    std::uint32_t LayerMask = 0xffffffffu; ///< physics layers whose objects are collected
    NavMeshCollectGeometry CollectObjects = NavMeshCollectGeometry::PhysicsColliders;
    int DefaultArea = NavArea::Walkable;
    NavMeshBuildSettings BuildSettings;
    int AgentTypeId() const { return BuildSettings.AgentTypeId; }
};

} // namespace engine
