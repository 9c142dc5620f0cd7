#pragma once

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace game {
class AnimalRoom;
}

namespace content {

/// The solid colliders of park pieces and units. Kept apart from the sources that add renderers: the
/// engine's render and physics headers each define their own Bounds and cannot share a source.
struct Colliders {
    /// A solid box (local centre and full size): walls, fences, building walls, desks.
    static void SolidBox(engine::SceneObject& object, const engine::Vector3& center,
                         const engine::Vector3& size);
    /// A solid upright capsule: tree trunks, posts, lamps.
    static void SolidCapsule(engine::SceneObject& object, const engine::Vector3& center, float radius,
                             float height);
    /// A trigger box (local centre and full size): zones that report who stands in them.
    static void TriggerBox(engine::SceneObject& object, const engine::Vector3& center,
                           const engine::Vector3& size);
    /// The room's wander area: a trigger box on `object` that settled animals stay inside.
    static void RoomZone(game::AnimalRoom& room, engine::SceneObject& object, const engine::Vector3& size);
    /// The walking capsule of a unit standing on its object's origin.
    static void CharacterController(engine::SceneObject& object, float radius, float height);
};

} // namespace content
