/*
 * Builds the park's ride stand on a pad that is already in the scene, together with the offer that
 * sells it. RideStand finds the pad, hangs an empty "Ride" object on it and passes that to
 * RideBuyPlace, which sets up the buy zone, the turning statue and the game target. RideStand then
 * fills the stand with decor, the parked ride, the trigger zone and the countdown, and hands them
 * to Transport in one set of references.
 */
#include "content/ActivitiesParts.h"
#include "content/ParkLayout.h"

#include "content/ActivitiesContent.h"
#include "content/GameContent.h"
#include "content/MoneyTemplates.h"
#include "content/ParkContent.h"
#include "content/TargetPointer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameLoopCode/GameTargets/BuyPlaceGameTarget.h"
#include "game/Interact/Interactable.h"
#include "game/Interact/InteractionFillBuilder.h"
#include "game/Logic/RotationEffectPlayer.h"
#include "game/Logic/StartSpin.h"
#include "game/Logic/TriggerListener.h"
#include "game/TransportCode/Transport.h"
#include "game/TransportCode/TransportBuyPlace.h"

#include <cmath>
#include <memory>
#include <vector>

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The stand's offer while it is the current step: a buy zone on the stand's pad and, beside it, a little
// statue of the mount turning on a plinth, so the player sees what the money buys.
void RideBuyPlace(engine::Scene& scene, GameContent& content, game::GameType parkType,
                  const ParkActivities& park, const ModelLibrary* models, SceneObject& stand) {
    engine::World& w = scene.GetWorld();
    SceneObject& object = scene.CreateObject("TransportBuyPlace");
    // The offer is an object of its own, not a child of the stand it sells; it takes over only the
    // stand's position.
    object.GetTransform().SetPosition(stand.GetTransform().Position());
    auto& place = object.AddComponent<game::TransportBuyPlace>();
    MoneyTemplates::BuildBuyZone(object, content, parkType, {"BuyZone.Transport", 3.0f, false, &place});
    SceneObject& plinth = Child(w, object.GetTransform(), "Plinth", {2.3f, 0, 0.6f});
    auto& base = plinth.AddComponent<engine::MeshRenderer>();
    base.Mesh = engine::PrimitiveMesh::Cylinder;
    base.Size = {1.3f, 0.5f, 1.3f};
    base.SetColor(engine::Rgb(0xf4e2c4));
    // Half of the cylinder's height of 0.5, so its foot rests at y 0 instead of sinking into the
    // ground.
    plinth.GetTransform().SetLocalPosition({2.3f, 0.25f, 0.6f});
    // Measured from the plinth's centre: 0.25 for the plinth plus 0.25 here puts the statue's foot
    // at 0.5, the top of the cylinder.
    SceneObject& statue = Child(w, plinth.GetTransform(), "Statue", {0, 0.25f, 0});
    statue.GetTransform().SetLocalScale(Vector3(0.55f));
    // The same RideModel as the parked ride, here under a parent scaled to 0.55, so the statue
    // always shows what is sold.
    Look(w, statue.GetTransform(), models, park.RideModel);
    statue.AddComponent<game::RotationEffectPlayer>().Setup({0, 360, 0}, 6.0f);
    statue.AddComponent<game::StartSpin>();

    place._buyCost = park.TransportPrice;
    // What shows the offer and what is bought are two objects: the buy zone with its plinth here,
    // the whole stand below.
    place._visual = object;
    place._buyObj = stand;
    place._gameLoop = &content.RunningLoop();
    place._store = content.GetPlatform().SaveStore;
    auto& target = object.AddComponent<game::BuyPlaceGameTarget>();
    target._roomBuyPlace = place;
    target._moneyCounter = &content.RunningWallet();
    target.SetGameLoop(content.RunningLoop());
    target.SetAuthoredTargetType(game::GameTargetType::Transport);
    target.SetPointer(&TargetPointer::Add(object, 3.8f));
    target.SetCameraTarget(&object.GetTransform());
    // Place and target refer to each other, so this link can be made only once the target exists.
    place._gameTarget = target;
}

} // namespace

void RideStand(engine::Scene& scene, GameContent& content, game::GameType parkType,
               const ActivitiesContent& a, const ParkActivities& park, const ModelLibrary* models) {
    // Without a pad nothing is built, neither the ride nor its offer.
    SceneObject* pad = scene.Find(ParkNames::TransportStand);
    if (!pad) return;
    engine::World& w = scene.GetWorld();
    // The pad stays in the park; the stand on it (ride, zone, countdown) opens when it is bought.
    SceneObject* stand = &Child(w, pad->GetTransform(), "Ride");
    // The stand is still empty here. That is enough, as the offer reads only its position and
    // keeps a reference to it.
    RideBuyPlace(scene, content, parkType, park, models, *stand);
    Transform& t = stand->GetTransform();
    Look(w, Child(w, t, "Decor").GetTransform(), models, "RideStand");
    // The ride gets an object apart from the decor because its transform alone is handed to
    // Transport as the TransportModel.
    SceneObject& parked = Child(w, t, "ParkedRide");
    Look(w, parked.GetTransform(), models, park.RideModel);
    SceneObject& jump = Child(w, t, "JumpTarget", {0, 0, 0.2f});

    // The trigger and the interaction fill share this one object, and Transport receives both.
    SceneObject& zoneObject = Child(w, t, "Zone");
    game::TriggerListener& zone = Zone(zoneObject, kZoneRadius + 0.4f);
    game::InteractionFillBuilder::Look look;
    look.Diameter = 2.4f;
    look.Offset = {0, 2.9f, 0};
    look.ShowVisualOnStart = false;
    game::Interactable& interactable = game::InteractionFillBuilder::Build(zoneObject, look);

    auto& transport = stand->AddComponent<game::Transport>();
    game::Transport::References refs;
    refs.CooldownTime = a.TransportCooldown;
    refs.InteractionTime = a.TransportInteraction;
    refs.Timer = &Countdown(w, t, 3.3f);
    refs.TransportModel = &parked.GetTransform();
    refs.Interaction = &interactable;
    refs.InteractionZone = &zone;
    refs.JumpTargetPoint = &jump.GetTransform();
    // Points into the activities content, so that content must outlive the use Transport makes of
    // it.
    refs.Jump = &a.MountJump;
    transport.SetReferences(refs);
}

} // namespace content
