/*
 * Adds physics components to scene objects and sets their shape in the object's local space; a
 * solid box and a trigger box differ only in the IsTrigger flag.
 */
#include "content/Colliders.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"

namespace content {

void Colliders::SolidBox(engine::SceneObject& object, const engine::Vector3& center,
                         const engine::Vector3& size) {
    auto& c = object.AddComponent<engine::BoxCollider>();
    c.Center = center;
    c.Size = size;
}

void Colliders::SolidCapsule(engine::SceneObject& object, const engine::Vector3& center, float radius,
                             float height) {
    auto& c = object.AddComponent<engine::CapsuleCollider>();
    c.Center = center;
    c.Radius = radius;
    c.Height = height;
}

void Colliders::TriggerBox(engine::SceneObject& object, const engine::Vector3& center,
                           const engine::Vector3& size) {
    auto& c = object.AddComponent<engine::BoxCollider>();
    c.Center = center;
    c.Size = size;
    c.IsTrigger = true;
}

// Besides adding the trigger, this hands it to the room as its zone collider. The centre is raised
// by half the height so that the box stands on the object's origin: a height of 3 spans 0 to 3.
void Colliders::RoomZone(game::AnimalRoom& room, engine::SceneObject& object, const engine::Vector3& size) {
    auto& c = object.AddComponent<engine::BoxCollider>();
    c.Center = {0, size.y * 0.5f, 0};
    c.Size = size;
    c.IsTrigger = true;
    room.RoomZoneCollider = c;
}

// Half the height as the centre puts the capsule's bottom at the origin: a height of 1.8 gives a
// centre at 0.9.
void Colliders::CharacterController(engine::SceneObject& object, float radius, float height) {
    auto& c = object.AddComponent<engine::CharacterController>();
    c.Center = {0, height * 0.5f, 0};
    c.Radius = radius;
    c.Height = height;
}

} // namespace content
