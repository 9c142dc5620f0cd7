/*
 * Clears walking bodies out of a box by placing them in a row on a mat. It first gathers enabled
 * controllers and agents, then tests each against the box in the frame's local space and moves
 * those that overlap it. The order of gathering decides who stands nearest the middle.
 */
#include "game/BuildingCode/AnimalRoomCode/WalkersOut.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

#include <cmath>
#include <vector>

namespace game {

int WalkersOut::Move(engine::World& world, const engine::Transform& frame, const engine::Vector3& center,
                     const engine::Vector3& halfSize, const engine::Vector3& mat,
                     const engine::Vector3& across,
                     const std::function<bool(const engine::SceneObject&)>& keep) {
    struct Walker {
        engine::SceneObject* Object;
        float Radius;
    };
    // The keeper first: he gets the middle of the mat.
    std::vector<Walker> walkers;
    for (engine::CharacterController* c : world.Scenes().FindAll<engine::CharacterController>())
        if (c->IsEnabled()) walkers.push_back({&c->Owner(), c->Radius});
    for (engine::NavMeshAgent* a : world.Scenes().FindAll<engine::NavMeshAgent>()) {
        if (!a->IsEnabled()) continue;
        // An object with both a controller and an agent is listed once, with the controller's
        // radius.
        bool seen = false;
        for (const Walker& w : walkers)
            seen = seen || w.Object == &a->Owner();
        if (!seen) walkers.push_back({&a->Owner(), a->Radius});
    }
    // Normalizing a near-zero vector would give unusable numbers, so the row then runs along x.
    const engine::Vector3 side =
        glm::length(across) > 1e-4f ? glm::normalize(across) : engine::Vector3(1, 0, 0);
    int moved = 0;
    for (const Walker& w : walkers) {
        const engine::Vector3 at = w.Object->GetTransform().Position();
        const engine::Vector3 local = frame.InverseTransformPoint(at) - center;
        // The radius widens the box: with a half size of 2 and a radius of 0.5, a centre up to 2.5
        // away still counts as inside.
        if (std::abs(local.x) > halfSize.x + w.Radius || std::abs(local.z) > halfSize.z + w.Radius) continue;
        if (keep && keep(*w.Object)) continue;
        // 0, right, left, further right, further left: a body's width apart.
        const float step = 0.9f * static_cast<float>((moved + 1) / 2) * (moved % 2 ? 1.0f : -1.0f);
        // The walker keeps its own height; only x and z come from the mat.
        w.Object->GetTransform().SetPosition({mat.x + side.x * step, at.y, mat.z + side.z * step});
        ++moved;
    }
    return moved;
}

} // namespace game
