#pragma once

#include "engine/render/MeshRenderer.h"

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace content {

/// Draws `object` as one coloured primitive of full `size`, centred `offset` from it.
engine::MeshRenderer& AddMesh(engine::SceneObject& object, engine::PrimitiveMesh mesh,
                              const engine::Vector3& offset, const engine::Vector3& size,
                              const engine::Color& color, bool shadow = false);

/// A coloured part of a model or park piece: a child of `parent` at `at`, drawn as one primitive.
engine::SceneObject& AddPart(engine::Transform& parent, const char* name, engine::PrimitiveMesh mesh,
                             const engine::Vector3& at, const engine::Vector3& size,
                             const engine::Color& color, bool shadow = false);

} // namespace content
