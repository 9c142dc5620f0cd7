/*
 * Adds coloured primitives to the scene: AddMesh puts a renderer on an object, and AddPart first
 * makes a child object for it.
 */
#include "content/Parts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace content {

engine::MeshRenderer& AddMesh(engine::SceneObject& object, engine::PrimitiveMesh mesh,
                              const engine::Vector3& offset, const engine::Vector3& size,
                              const engine::Color& color, bool shadow) {
    // Each call adds another renderer, so one object can carry several shapes told apart by
    // offset.
    auto& r = object.AddComponent<engine::MeshRenderer>();
    r.Mesh = mesh;
    r.Offset = offset;
    r.Size = size;
    r.SetColor(color);
    r.CastShadow = shadow;
    return r;
}

engine::SceneObject& AddPart(engine::Transform& parent, const char* name, engine::PrimitiveMesh mesh,
                             const engine::Vector3& at, const engine::Vector3& size,
                             const engine::Color& color, bool shadow) {
    engine::SceneObject& o = parent.Owner().GetWorld().CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    // The child's own position already places the shape, so the offset stays zero.
    AddMesh(o, mesh, engine::Vector3(0), size, color, shadow);
    return o;
}

} // namespace content
