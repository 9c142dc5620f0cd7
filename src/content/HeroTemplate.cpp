/*
 * Assembles the keeper as a tree of objects and wires his components together. The template's
 * function runs on the root it is given: it adds the controller, obstacle and animation
 * components, then the helpers build the body, the mount he rides, the mount that goes home and
 * the countdown ring under that root. What the movement needs from those pieces is gathered into
 * one set of references and handed to HeroMovement at the end, so the pieces must exist first. A
 * null ride model is allowed and gives the quad bike.
 */
#include "content/HeroTemplate.h"

#include "content/Colliders.h"
#include "content/ModelLibrary.h"
#include "content/Parts.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/AnimatorCode/HeroAnimationStateReader.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/Interact/Interactable.h"
#include "game/TransportCode/ReturnTransport.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/HeroCode/HeroMovement.h"
#include "game/Units/UnitPoseAnimator.h"

namespace content {

namespace {

using engine::PrimitiveMesh;
using engine::Rgb;
using engine::Vector3;

// Bright, toy-like colours: the keeper must stand out on green grass and sandy paths.
constexpr auto Skin = Rgb(0xffcf9e);
constexpr auto Shirt = Rgb(0xff8a2a);
constexpr auto Shorts = Rgb(0x2f5fd0);
constexpr auto Shoes = Rgb(0x5a3420);
constexpr auto Cap = Rgb(0xe8322f);
// Colours the small CapTop sphere; the part named CapBrim takes Cap, like the cap itself.
constexpr auto CapBrim = Rgb(0xfff3e0);
constexpr auto Eyes = Rgb(0x202030);
constexpr auto RideBody = Rgb(0xffd23f);
constexpr auto RideSeat = Rgb(0x3b3b4f);
constexpr auto Wheels = Rgb(0x26262e);
constexpr auto TimerRing = Rgb(0xffffff);
constexpr auto TimerFill = Rgb(0xffb020);

void BuildBody(engine::Transform& body) {
    // Legs and shoes.
    for (float side : {-1.0f, 1.0f}) {
        // The side factor mirrors one set of numbers: x is 0.13 * -1 = -0.13 for the left leg and
        // 0.13 for the right.
        AddPart(body, side < 0 ? "LegLeft" : "LegRight", PrimitiveMesh::Capsule, {0.13f * side, 0.36f, 0},
                {0.2f, 0.2f, 0.2f}, Skin);
        AddPart(body, side < 0 ? "ShoeLeft" : "ShoeRight", PrimitiveMesh::Box, {0.13f * side, 0.06f, 0.04f},
                {0.2f, 0.12f, 0.3f}, Shoes);
    }
    AddPart(body, "Shorts", PrimitiveMesh::Box, {0, 0.62f, 0}, {0.5f, 0.26f, 0.32f}, Shorts);
    AddPart(body, "Shirt", PrimitiveMesh::Box, {0, 0.95f, 0}, {0.56f, 0.48f, 0.34f}, Shirt, true);
    // Arms hang from the shoulders with the hands at hip height.
    for (float side : {-1.0f, 1.0f}) {
        auto& arm = AddPart(body, side < 0 ? "ArmLeft" : "ArmRight", PrimitiveMesh::Capsule,
                            {0.36f * side, 0.92f, 0}, {0.16f, 0.22f, 0.16f}, Shirt);
        // The sign of the tilt follows the side, so both arms lean outward at the bottom. The hand
        // centre is 0.28 below the arm's, and 8 degrees over that drop gives about 0.04, close to
        // the step from 0.36 to 0.39 in x. A new tilt needs new hand positions.
        arm.GetTransform().SetLocalEulerAngles({0, 0, 8.0f * side});
        AddPart(body, side < 0 ? "HandLeft" : "HandRight", PrimitiveMesh::Sphere, {0.39f * side, 0.64f, 0},
                {0.15f, 0.15f, 0.15f}, Skin);
    }
    // Head with eyes looking forward (+Z), and the keeper's cap with its brim over the eyes.
    AddPart(body, "Head", PrimitiveMesh::Sphere, {0, 1.42f, 0}, {0.48f, 0.48f, 0.48f}, Skin);
    // An eye's centre lies about 0.235 from the head's centre, just inside its half size of 0.24,
    // so the front of the eye shows. Moved much further back, the eyes would sink into the head.
    for (float side : {-1.0f, 1.0f})
        AddPart(body, side < 0 ? "EyeLeft" : "EyeRight", PrimitiveMesh::Sphere, {0.09f * side, 1.45f, 0.215f},
                {0.07f, 0.09f, 0.05f}, Eyes);
    AddPart(body, "Cap", PrimitiveMesh::Cylinder, {0, 1.62f, 0}, {0.5f, 0.09f, 0.5f}, Cap);
    AddPart(body, "CapTop", PrimitiveMesh::Sphere, {0, 1.7f, 0}, {0.16f, 0.1f, 0.16f}, CapBrim);
    AddPart(body, "CapBrim", PrimitiveMesh::Box, {0, 1.57f, 0.26f}, {0.42f, 0.04f, 0.24f}, Cap);
}

// A chunky toy quad bike: the ride of a park that names no mount.
void BuildQuadBike(engine::SceneObject& model) {
    AddPart(model.GetTransform(), "Chassis", PrimitiveMesh::Box, {0, 0.45f, 0}, {0.9f, 0.36f, 1.5f}, RideBody,
            true);
    AddPart(model.GetTransform(), "Seat", PrimitiveMesh::Box, {0, 0.68f, -0.15f}, {0.6f, 0.12f, 0.7f},
            RideSeat);
    AddPart(model.GetTransform(), "Bars", PrimitiveMesh::Cylinder, {0, 0.9f, 0.55f}, {0.08f, 0.2f, 0.08f},
            RideSeat);
    AddPart(model.GetTransform(), "Handle", PrimitiveMesh::Box, {0, 1.1f, 0.55f}, {0.7f, 0.07f, 0.07f},
            RideSeat);
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
            // A cylinder stands along Y, so the quarter turn about Z lays its axis across the bike
            // as an axle. Half of 0.5 is 0.25, the height of the centre, so the wheel just touches
            // the ground.
            auto& wheel = AddPart(model.GetTransform(), "Wheel", PrimitiveMesh::Cylinder, {x, 0.25f, z},
                                  {0.5f, 0.12f, 0.5f}, Wheels);
            wheel.GetTransform().SetLocalEulerAngles({0, 0, 90});
        }
}

// The seat height of a ride: the top of its saddle.
float SeatHeight(const Model* rideModel) {
    // Gives the local height of the Saddle object, which is 0.45 below the top of the seat part. A
    // SaddleSeat at y 1.3 with height 0.2 gives 1.3 + 0.1 - 0.45 = 0.95. The quad bike has a fixed
    // height, and a model without a part of that exact name falls back to 0.9.
    if (!rideModel) return 0.45f;
    if (const ModelPart* seat = rideModel->Find("SaddleSeat"))
        return seat->Position.y + seat->Size.y * 0.5f - 0.45f;
    return 0.9f;
}

// The mount's look with its animation: under the keeper while he rides, and the one that trots home.
engine::SceneObject& BuildMount(engine::World& w, engine::Transform& parent, const char* name,
                                const Model* rideModel) {
    auto& ride = w.CreateObject(name, &parent);
    // The look sits in a child of its own because the pose animator below is set up on that child;
    // the ride's own transform stays free for whoever places the mount.
    auto& model = w.CreateObject("RideModel", &ride.GetTransform());
    if (rideModel)
        BuildModel(w, model.GetTransform(), *rideModel);
    else
        BuildQuadBike(model);

    auto& animator = ride.AddComponent<engine::Animator>();
    animator.SetController(game::UnitAnimatorControllers::Transport());
    ride.AddComponent<game::UnitAnimator>().SetAnimator(&animator);
    ride.AddComponent<game::UnitPoseAnimator>().Setup(animator, model.GetTransform());
    // Both mounts start hidden. They are complete by then apart from what BuildRide and
    // BuildReturningRide add afterwards.
    ride.SetActive(false);
    return ride;
}

engine::Transform& BuildRide(engine::World& w, engine::Transform& keeper, const Model* rideModel) {
    engine::SceneObject& ride = BuildMount(w, keeper, "Ride", rideModel);
    // Saddle hangs on the ride and not on RideModel, so the pose applied to the model does not
    // move it. HeroTemplate looks it up by this name; rename both together.
    auto& saddle = w.CreateObject("Saddle", &ride.GetTransform());
    saddle.GetTransform().SetLocalPosition({0, SeatHeight(rideModel), -0.1f});
    return ride.GetTransform();
}

// The mount dropped where a ride ends, which runs back to its stand on its own.
game::ReturnTransport& BuildReturningRide(engine::World& w, engine::Transform& keeper,
                                          const Model* rideModel) {
    engine::SceneObject& ride = BuildMount(w, keeper, "ReturningRide", rideModel);
    auto& agent = ride.AddComponent<engine::NavMeshAgent>();
    agent.Speed = 7.0f;
    agent.Acceleration = 20.0f;
    agent.AngularSpeed = 540.0f;
    agent.StoppingDistance = 0.2f;
    auto& returning = ride.AddComponent<game::ReturnTransport>();
    // The UnitAnimator comes from BuildMount, so this lookup relies on the mount having been built
    // there.
    returning.Setup(1.0f, agent, ride.GetComponent<game::UnitAnimator>());
    return returning;
}

// The ride countdown: a ring over the keeper's head that drains while he rides.
game::Interactable& BuildRideTimer(engine::World& w, engine::Transform& keeper) {
    constexpr float Units = 200.0f;
    auto& timer = w.CreateObject("RideTimer", &keeper);
    // The ring hangs on the keeper's root, so neither the turning nor the 1.25 scale of Model
    // reaches it. The top of the cap is centred at 1.7 * 1.25 = 2.125, which leaves the ring at
    // 2.8 clear above it.
    timer.GetTransform().SetLocalPosition({0, 2.8f, 0});
    auto& canvas = timer.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    // 0.8 / 200 = 0.004 world units per canvas unit, so the 200-unit rectangle is 0.8 wide in the
    // world. Changing Units alters the canvas resolution but not the ring's size.
    canvas.WorldUnitsPerUnit = 0.8f / Units;
    timer.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {Units, Units});
    auto& images = timer.AddComponent<game::ImagesVisibilityController>();

    auto& ring = w.CreateObject("Ring", &timer.GetTransform());
    ring.AddComponent<engine::UIRect>().Stretch();
    auto& ringImage = ring.AddComponent<engine::Image>();
    ringImage.Sprite = engine::Sprites::Ring;
    ringImage.RingThickness = 0.3f;
    ringImage.SetColor(TimerRing);
    images.AddImage(ringImage);

    auto& fill = w.CreateObject("Fill", &timer.GetTransform());
    fill.AddComponent<engine::UIRect>().Stretch();
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.Sprite = engine::Sprites::Ring;
    // Same thickness and same stretched rectangle as Ring, so a full fill covers the white ring
    // exactly and a partial one lets it show through in the rest of the circle.
    fillImage.RingThickness = 0.3f;
    fillImage.Fill = engine::FillMethod::Radial360;
    fillImage.Origin = engine::FillOrigin::Top;
    fillImage.SetColor(TimerFill);
    images.AddImage(fillImage);

    auto& interactable = timer.AddComponent<game::Interactable>();
    // Interactable drives the coloured image alone; the white ring stays whole as the track behind
    // it.
    interactable.SetProgressFill(&fillImage);
    interactable.SetVisual(&images, false, true, true);
    return interactable;
}

} // namespace

engine::Template HeroTemplate(const game::HeroMovementSettings& settings, const Model* rideModel) {
    // The settings are captured by reference and the model by pointer, so both must still be alive
    // whenever the template is run, not just when it is made.
    return {"Keeper", [&settings, rideModel](engine::SceneObject& root) {
                engine::World& w = root.GetWorld();
                // Stays open until the function returns, so it covers the creation of the whole
                // tree and the final SetReferences.
                engine::World::BuildScope scope(w);
                Colliders::CharacterController(root, 0.4f, 2.2f);
                // Walkers step round him; he is moved by the thumb alone. (Held up by bodies a fence
                // keeps in place, he lost his way to catches and buy zones behind crowds.)
                root.AddComponent<engine::NavMeshObstacle>().Radius = 0.4f;

                auto& animator = root.AddComponent<engine::Animator>();
                animator.SetController(game::UnitAnimatorControllers::Unit());
                root.AddComponent<game::UnitAnimator>().SetAnimator(&animator);
                auto& reader = root.AddComponent<game::HeroAnimationStateReader>();
                root.AddComponent<game::Hero>();

                // The movement turns Model; the pose animator bobs and leans Body inside it.
                auto& model = w.CreateObject("Model", &root.GetTransform());
                // A toy proportioned a little larger than life, so he reads well from the high camera.
                model.GetTransform().SetLocalScale(engine::Vector3(1.25f));
                auto& body = w.CreateObject("Body", &model.GetTransform());
                BuildBody(body.GetTransform());
                root.AddComponent<game::UnitPoseAnimator>().Setup(animator, body.GetTransform());

                // These three are children of the root beside Model, so they keep their own size
                // while the body is scaled up.
                engine::Transform& ride = BuildRide(w, root.GetTransform(), rideModel);
                game::ReturnTransport& returning = BuildReturningRide(w, root.GetTransform(), rideModel);
                game::Interactable& timer = BuildRideTimer(w, root.GetTransform());

                game::HeroMovement::References refs;
                refs.Model = &model.GetTransform();
                refs.Transport = &ride;
                refs.TransportParent = ride.Find("Saddle");
                // Taken from the ridden mount, not the keeper: his root carries a UnitAnimator of
                // its own, and mixing them up would animate the wrong figure.
                refs.TransportAnimator = ride.Owner().GetComponent<game::UnitAnimator>();
                refs.HeroAnimationStateReader = &reader;
                refs.Timer = &timer;
                refs.ReturnTransport = &returning;
                refs.Settings = &settings;
                // Comes last because the references point at objects and components made above.
                root.AddComponent<game::HeroMovement>().SetReferences(refs);
            }};
}

} // namespace content
