/*
 * Keeps a light in its world's RenderRegistry while it is enabled; Main returns the first active
 * one in registry order.
 */
#include "engine/render/Light.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Vector3 Light::Direction() const {
    return Normalized(GetTransform().Forward());
}

Light* Light::Main(World& world) {
    // Looking the system up without adding it leaves a world without a registry unchanged.
    const RenderRegistry* r = world.GetSystem<RenderRegistry>();
    if (!r) return nullptr;
    for (Light* l : r->Lights())
        if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

void Light::OnEnable() {
    RenderRegistry::Of(GetWorld()).Add(*this);
}

void Light::OnDisable() {
    RenderRegistry::Of(GetWorld()).Remove(*this);
}

} // namespace engine
