#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshTypes.h"

#include <vector>

namespace engine {

/// A box that gives the mesh inside it an area when the mesh is built (NotWalkable cuts it out).
/// Enabled volumes are listed by the NavMeshSystem.
class NavMeshModifierVolume final : public Component {
public:
    Vector3 Center{0}; ///< local
    Vector3 Size{1};   ///< local
    int Area = NavArea::NotWalkable;
    /// Agent types the volume applies to; AllAgentTypes (the default) for every type.
    std::vector<int> AffectedAgents{AllAgentTypes};
    static constexpr int AllAgentTypes = -1;

    bool AffectsAgentType(int agentTypeId) const;
    /// The build source: centre in world space, world rotation, unit scale, size scaled by |world scale|.
    NavMeshBuildSource ToSource() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
