/*
 * Describes a box volume as a build source and keeps the volume listed in the world's
 * NavMeshSystem from OnEnable until OnDisable.
 */
#include "engine/nav/NavMeshModifierVolume.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

bool NavMeshModifierVolume::AffectsAgentType(int agentTypeId) const {
    return std::any_of(AffectedAgents.begin(), AffectedAgents.end(),
                       [agentTypeId](int id) { return id == AllAgentTypes || id == agentTypeId; });
}

NavMeshBuildSource NavMeshModifierVolume::ToSource() const {
    const Transform& t = GetTransform();
    NavMeshBuildSource s;
    s.SourceShape = NavMeshBuildSource::Shape::ModifierBox;
    s.Transform = glm::translate(Matrix4(1), t.TransformPoint(Center)) * glm::mat4_cast(t.Rotation());
    // Scale goes into the size because the matrix carries none; abs keeps a mirrored object's size
    // positive, so 2 under scale -3 gives 6.
    s.Size = Size * glm::abs(t.LossyScale());
    s.Area = Area;
    s.Layer = Owner().Layer();
    return s;
}

void NavMeshModifierVolume::OnEnable() {
    NavMeshSystem::Of(GetWorld()).Register(*this);
}

void NavMeshModifierVolume::OnDisable() {
    // Unlike Of in OnEnable, this lookup may yield null, and then there is no list to leave.
    if (auto* s = GetWorld().GetSystem<NavMeshSystem>()) s->Unregister(*this);
}

} // namespace engine
