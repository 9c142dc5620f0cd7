/*
 * Gives the main camera a rig and builds the virtual cameras it blends between. Four cameras
 * follow the keeper; a StateDrivenCamera links three of them to animator bools and falls back on
 * the keeper's camera. The CameraStatesController that is returned gets the same animator, cameras
 * and game loop.
 */
#include "content/ActivitiesParts.h"

#include "content/ActivitiesContent.h"
#include "content/ParkContent.h"
#include "content/ParkLayout.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/CameraRig.h"
#include "engine/render/StateDrivenCamera.h"
#include "engine/render/VirtualCamera.h"
#include "game/Cameras/CameraStatesController.h"

#include <cmath>
#include <memory>
#include <vector>

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Built once on the first call and then shared as const by every later caller. It has a single
// state and no transitions, so what tells the cameras apart is the bools alone.
std::shared_ptr<const engine::AnimatorController> CameraController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Cameras");
        c->AddBool(game::CameraStatesController::TutorialCameraActive)
            .AddBool(game::CameraStatesController::SecondTutorialCameraActive)
            .AddBool(game::CameraStatesController::Ride);
        c->AddState("idle");
        return c;
    }();
    return controller;
}

} // namespace

game::CameraStatesController& Cameras(engine::Scene& scene, const ActivitiesContent& a,
                                      const ParkLayout& layout, game::GameLoop& loop, SceneObject& keeper,
                                      SceneObject& mainCamera) {
    engine::World& w = scene.GetWorld();
    auto& rig = mainCamera.AddComponent<engine::CameraRig>();
    rig.DefaultBlend = a.DefaultBlend;
    rig.BlendEase = engine::Ease::InOutSine;

    SceneObject& root = scene.CreateObject("Cameras");
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(CameraController());
    // All four start out following and looking at the keeper, one unit above his origin, and
    // differ only in offset. The tutorial cameras even share the keeper camera's offset, so they
    // frame the same view until something retargets them.
    auto virtualCamera = [&](const char* name, const Vector3& offset) -> engine::VirtualCamera& {
        auto& v = Child(w, root.GetTransform(), name).AddComponent<engine::VirtualCamera>();
        v.Follow.Reset(&keeper.GetTransform());
        v.LookAt.Reset(&keeper.GetTransform());
        v.FollowOffset = offset;
        v.AimOffset = {0, 1, 0};
        v.FieldOfView = layout.CameraFieldOfView;
        return v;
    };
    auto& main = virtualCamera("KeeperCamera", layout.CameraOffset);
    auto& tutorial = virtualCamera("TutorialCamera", layout.CameraOffset);
    auto& second = virtualCamera("SecondTutorialCamera", layout.CameraOffset);
    auto& ride = virtualCamera("RideCamera", a.RideCameraOffset);
    // Overrides the shared value set in the helper: a layout angle of 40 gives the ride 45.
    ride.FieldOfView = layout.CameraFieldOfView + 5.0f;

    auto& stateDriven = root.AddComponent<engine::StateDrivenCamera>();
    stateDriven.AnimatedTarget.Reset(&animator);
    stateDriven.Rig.Reset(&rig);
    // Every bool named here must also be declared in CameraController; a new camera needs an entry
    // in both places.
    stateDriven.Instructions = {{game::CameraStatesController::SecondTutorialCameraActive, &second},
                                {game::CameraStatesController::TutorialCameraActive, &tutorial},
                                {game::CameraStatesController::Ride, &ride}};
    stateDriven.DefaultCamera.Reset(&main);
    // Comes after the animator, rig, instructions and default are set, since it works from them.
    stateDriven.Apply();

    auto& controller = root.AddComponent<game::CameraStatesController>();
    game::CameraStatesController::References refs;
    refs.Animator = &animator;
    refs.StateDrivenCamera = &stateDriven;
    refs.MainCamera = &main;
    refs.TutorialCamera = &tutorial;
    refs.SecondTutorialCamera = &second;
    refs.Loop = &loop;
    // The content arrives as const but the controller needs a caller it can change. BuildCar takes
    // the same member of its content, so with one ActivitiesContent both share one caller, which
    // must outlive them.
    refs.Caller = const_cast<game::CameraCaller*>(&a.CameraCaller);
    refs.Settings = &a.Cameras;
    controller.SetReferences(refs);
    return controller;
}

} // namespace content
