#pragma once

#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace content {

/// `c` brightened or darkened by `factor`, each channel capped at 1; alpha as it was.
inline engine::Color Shaded(const engine::Color& c, float factor) {
    return engine::Color(std::min(1.0f, c.x * factor), std::min(1.0f, c.y * factor),
                         std::min(1.0f, c.z * factor), c.w);
}

/// Draws `object` as one coloured primitive of full `size`, centred `offset` from it.
engine::MeshRenderer& AddMesh(engine::SceneObject& object, engine::PrimitiveMesh mesh,
                              const engine::Vector3& offset, const engine::Vector3& size,
                              const engine::Color& color, bool shadow = false);

/// A coloured part of a model or park piece: a child of `parent` at `at`, drawn as one primitive.
engine::SceneObject& AddPart(engine::Transform& parent, const char* name, engine::PrimitiveMesh mesh,
                             const engine::Vector3& at, const engine::Vector3& size,
                             const engine::Color& color, bool shadow = false);

} // namespace content
