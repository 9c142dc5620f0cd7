#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class MeshRenderer;
class NavMeshModifierVolume;
} // namespace engine

namespace game {

/// Tags its object's mesh and modifier volume for builds that gather sources from tags instead of the
/// scene. The lists are process-wide; entries leave when their tag is disabled. (NavMeshService's own
/// build collects from the scene and does not read them.)
class NavMeshSourceTag : public engine::Component {
public:
    static inline std::vector<engine::Ref<engine::MeshRenderer>> Meshes;
    static inline std::vector<engine::Ref<engine::NavMeshModifierVolume>> VolumeModifiers;
    static inline int AgentTypeId = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// A source for every tagged mesh (walkable area).
    static void CollectMeshes(std::vector<engine::NavMeshBuildSource>& sources);
    /// A modifier box for every tagged volume on a layer in `layerMask` that applies to AgentTypeId.
    static void CollectModifierVolumes(std::uint32_t layerMask,
                                       std::vector<engine::NavMeshBuildSource>& sources);

    /// The build source of a renderer's primitive; none for flat decorations (quads, rings, cones).
    /// Cylinders count as capsules: same footprint.
    static std::optional<engine::NavMeshBuildSource> FromRenderer(const engine::MeshRenderer& renderer,
                                                                  int area);
};

} // namespace game
