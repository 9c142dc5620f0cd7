/*
 * Assembles the progress display of a zone in code and hands back the component that runs it. The
 * objects nest as zone, canvas, visual, then ring and fill side by side, while the Interactable
 * sits on the zone itself. The fill image is passed to it as the progress display, and the visual
 * object as the thing to scale if the look asks for that.
 */
#include "game/Interact/InteractionFillBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/Interact/Interactable.h"

namespace game {

Interactable& InteractionFillBuilder::Build(engine::SceneObject& zone, const Look& look) {
    engine::World& world = zone.GetWorld();
    engine::World::BuildScope scope(world);
    constexpr float CanvasUnits = 200.0f;

    auto& canvasObject = world.CreateObject("InteractionCanvas", &zone.GetTransform());
    canvasObject.GetTransform().SetLocalPosition(look.Offset);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    // The canvas is laid out in its own units and shrunk to world size: a diameter of 1.6 over 200
    // units gives 0.008 world units per canvas unit.
    canvas.WorldUnitsPerUnit = look.Diameter / CanvasUnits;
    canvasObject.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {CanvasUnits, CanvasUnits});

    // Common parent of ring and fill, so that scaling this one transform grows both together and
    // leaves the canvas scale alone.
    auto& visualObject = world.CreateObject("Visual", &canvasObject.GetTransform());
    visualObject.AddComponent<engine::UIRect>().Stretch();

    auto& ring = world.CreateObject("Ring", &visualObject.GetTransform());
    ring.AddComponent<engine::UIRect>().Stretch();
    auto& ringImage = ring.AddComponent<engine::Image>();
    ringImage.Sprite = engine::Sprites::Ring;
    ringImage.RingThickness = 0.22f;
    ringImage.SetColor(look.Ring);

    auto& fill = world.CreateObject("Fill", &visualObject.GetTransform());
    fill.AddComponent<engine::UIRect>().Stretch();
    auto& fillImage = fill.AddComponent<engine::Image>();
    fillImage.Sprite = engine::Sprites::Ring;
    // Must equal the ring's thickness, so that the progress arc covers the ring exactly.
    fillImage.RingThickness = 0.22f;
    fillImage.Fill = engine::FillMethod::Radial360;
    fillImage.Origin = engine::FillOrigin::Top;
    fillImage.Clockwise = true;
    fillImage.SetColor(look.Fill);
    fillImage.SetFillAmount(0.0f);

    // The ring keeps its own faint alpha, so it is not put under a visibility controller (which shows
    // images at full alpha); an empty fill draws nothing, so idle zones show just the ring.
    auto& interactable = zone.AddComponent<Interactable>();
    interactable.SetProgressFill(&fillImage);
    // The settings are kept by address, so the object behind look.Scale has to outlive the zone,
    // although the look itself may be a temporary.
    if (look.Scale) interactable.SetScaleVisual(visualObject.GetTransform(), *look.Scale);
    return interactable;
}

} // namespace game
