/*
 * Builds the arrow above a target as a small tree: a world-space canvas under the target's
 * transform, two images inside it, and the Pointer that drives them. The images reach the Pointer
 * through the visibility controller that collects them.
 */
#include "content/TargetPointer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/GameLoopCode/Pointer.h"
#include "game/UI/ImagesVisibilityController.h"

namespace content {

game::Pointer& TargetPointer::Add(engine::SceneObject& target, float height) {
    engine::World& w = target.GetWorld();
    engine::World::BuildScope scope(w);
    constexpr float Units = 200.0f;

    auto& pointerObject = w.CreateObject("Pointer", &target.GetTransform());
    pointerObject.GetTransform().SetLocalPosition({0, height, 0});
    auto& canvas = pointerObject.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    // The canvas is 200 units wide and each unit measures 1.3 / 200 = 0.0065 in the world, so the
    // arrow is 1.3 across. Changing Units keeps that size but alters the share taken by the inset
    // below.
    canvas.WorldUnitsPerUnit = 1.3f / Units;
    pointerObject.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {Units, Units});
    auto& images = pointerObject.AddComponent<game::ImagesVisibilityController>();

    // A white outline under a bright arrow, both pointing down at the target.
    auto addArrow = [&](const char* name, float inset, const engine::Color& color) {
        auto& arrow = w.CreateObject(name, &pointerObject.GetTransform());
        arrow.AddComponent<engine::UIRect>().Stretch(inset, inset, inset, inset);
        arrow.GetTransform().SetLocalEulerAngles({0, 0, 180});
        auto& image = arrow.AddComponent<engine::Image>();
        image.Sprite = engine::Sprites::Arrow;
        image.SetColor(color);
        images.AddImage(image);
    };
    // The outline fills all 200 units; the inset of 18 per side leaves the arrow 164, so white
    // shows around it.
    addArrow("ArrowOutline", 0.0f, engine::Rgb(0xffffff));
    addArrow("Arrow", 18.0f, engine::Rgb(0xff3d6e));

    auto& pointer = pointerObject.AddComponent<game::Pointer>();
    pointer.Arrow = pointerObject.GetTransform();
    pointer.SetArrowImage(&images);
    pointer.SetBob({0, 0.6f, 0}, 0.45f, engine::Ease::InOutSine);
    return pointer;
}

} // namespace content
