/*
 * Lists the obstacle with the world's NavMeshSystem while enabled; enabling creates a missing
 * system, disabling only looks for one.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/nav/NavMeshSystem.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
    NavMeshSystem::Of(GetWorld()).Register(*this);
}

void NavMeshObstacle::OnDisable() {
    if (auto* s = GetWorld().GetSystem<NavMeshSystem>()) s->Unregister(*this);
}

} // namespace engine
