#include "content/WalkerBody.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"

namespace content {

engine::Animator& WalkerBody(engine::SceneObject& root, const WalkerPace& pace) {
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.Speed = pace.Speed;
    agent.AngularSpeed = pace.AngularSpeed;
    agent.Acceleration = pace.Acceleration;
    agent.StoppingDistance = 0.05f;
    // Visitors and workers walk through others for now: their queues, desks and settle spots were laid out
    // for bodies that overlap, and pushing them off those places stalls the park.
    agent.Radius = 0.0f;
    auto& body = root.AddComponent<engine::CapsuleCollider>();
    body.IsTrigger = true;
    body.Radius = 0.3f;
    body.Height = 1.8f;
    body.Center = {0, 0.9f, 0};
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(game::UnitAnimatorControllers::Unit());
    auto& driver = root.AddComponent<game::UnitAnimator>();
    driver.SetAnimator(&animator);
    return animator;
}

} // namespace content
