/*
 * Small builders for the pieces that animals, wild areas and the keeper are put together from.
 * Apart from ModelTop, which measures a model, each creates an object under the given parent and
 * returns a reference to it or to its main component, for the caller to wire up. The catch bar is
 * itself made from the canvas and image builders here.
 */
#include "content/WildLifeParts.h"

#include "content/ModelLibrary.h"
#include "content/WildLife.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/Animals/CatchBar.h"
#include "game/AnimatorCode/UnitAnimatorControllers.h"
#include "game/Logic/TriggerListener.h"
#include "game/UI/ImagesVisibilityController.h"

#include <cmath>
#include <fmt/format.h>

namespace content {

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// World-space canvas of `width` x `height` metres hanging at `at` under `parent`.
SceneObject& WorldCanvas(engine::World& w, Transform& parent, const char* name, const Vector3& at,
                         float width, float height) {
    // The canvas is always 100 units wide and its scale makes up the real width. The catch bar,
    // 1.1 x 0.22, gets 0.011 per unit and a rect of 100 x 20. The width is a divisor, so it must
    // not be zero.
    constexpr float Units = 100.0f;
    auto& o = w.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    auto& canvas = o.AddComponent<engine::Canvas>();
    canvas.Mode = engine::CanvasMode::WorldSpace;
    canvas.WorldUnitsPerUnit = width / Units;
    o.AddComponent<engine::UIRect>().Place({0.5f, 0.5f}, {0, 0}, {Units, Units * height / width});
    return o;
}

// The inset is in canvas units, hundredths of the canvas width: 3 units on the catch bar leave a
// rim of 0.033.
engine::Image& CanvasImage(engine::World& w, Transform& parent, const char* name, const char* sprite,
                           const engine::Color& color, float inset) {
    auto& o = w.CreateObject(name, &parent);
    o.AddComponent<engine::UIRect>().Stretch(inset, inset, inset, inset);
    auto& image = o.AddComponent<engine::Image>();
    image.Sprite = sprite;
    image.SetColor(color);
    return image;
}

// The draining bar over a caught animal: a dark rounded frame with a bright fill.
game::CatchBar& AddCatchBar(engine::World& w, SceneObject& root, float height) {
    SceneObject& bar = WorldCanvas(w, root.GetTransform(), "CatchBar", {0, height, 0}, 1.1f, 0.22f);
    // Holds both the frame and the fill, so the bar can be shown or hidden as a whole.
    auto& images = bar.AddComponent<game::ImagesVisibilityController>();
    images.AddImage(
        CanvasImage(w, bar.GetTransform(), "Frame", engine::Sprites::RoundedRect, engine::Rgb(0x2a2238)));
    engine::Image& fill =
        CanvasImage(w, bar.GetTransform(), "Fill", engine::Sprites::RoundedRect, engine::Rgb(0x6fe36a), 3.0f);
    fill.Fill = engine::FillMethod::Horizontal;
    images.AddImage(fill);
    auto& catchBar = bar.AddComponent<game::CatchBar>();
    catchBar.Setup(images, fill);
    return catchBar;
}

// Two effects in one. Looping starts by itself and gives 8 particles a second living 0.9, so about
// 7 are in the air at once. Otherwise nothing shows until it is played, and then 24 fly out
// together.
engine::ParticleEffect& Sparkle(engine::World& w, Transform& parent, const char* name,
                                const engine::Color& color, float height, bool looping) {
    auto& o = w.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition({0, height, 0});
    auto& p = o.AddComponent<engine::ParticleEffect>();
    p.Looping = looping;
    p.PlayOnAwake = looping;
    p.Duration = looping ? 1.0f : 0.3f;
    p.Rate = looping ? 8.0f : 0.0f;
    p.Burst = looping ? 0 : 24;
    p.Lifetime = looping ? 0.9f : 0.6f;
    p.Speed = looping ? 0.6f : 3.5f;
    p.SpreadAngle = 180.0f;
    p.EmitRadius = looping ? 0.5f : 0.2f;
    // The negative value lets the looping sparkle drift upwards, while the burst falls.
    p.Gravity = looping ? -0.6f : 3.0f;
    p.StartSize = looping ? 0.12f : 0.16f;
    p.EndSize = 0.02f;
    p.StartColor = color;
    p.EndColor = engine::Color(1, 1, 1, 0);
    return p;
}

// A burst of paper over the keeper's head when a purchase is celebrated.
engine::ParticleEffect& Confetti(engine::World& w, Transform& parent) {
    auto& o = w.CreateObject("UpgradeConfetti", &parent);
    o.GetTransform().SetLocalPosition({0, 2.4f, 0});
    auto& p = o.AddComponent<engine::ParticleEffect>();
    p.Duration = 0.4f;
    p.Burst = 60;
    p.Lifetime = 1.4f;
    p.Speed = 6.0f;
    p.SpreadAngle = 40.0f;
    p.Gravity = 5.0f;
    p.Drag = 1.5f;
    p.StartSize = 0.22f;
    p.EndSize = 0.12f;
    p.StartColor = engine::Rgb(0xff5fa2);
    p.EndColor = engine::Rgb(0x5fd3ff, 0.0f);
    return p;
}

// The model's height, for where the bar and the signs go.
float ModelTop(const Model& model) {
    // The least height returned, so the signs keep off the ground even for a flat model. A body at
    // height 0.5 that is 0.8 tall gives 0.9. Child parts are left out because their positions are
    // relative to their parent.
    float top = 0.5f;
    for (const ModelPart& part : model.Parts)
        if (part.Mesh && part.Parent.empty()) top = std::max(top, part.Position.y + part.Size.y * 0.5f);
    return top;
}

// The centre is a world position on the ground, whatever the parent's place. Callers fetch the box
// and the listener from the returned object, so both must stay on it.
SceneObject& Zone(engine::World& w, Transform& parent, const char* name, const Vector3& center,
                  const Vector3& size) {
    auto& o = w.CreateObject(name, &parent);
    o.SetLayer(WildZoneLayer);
    o.GetTransform().SetPosition(center);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.IsTrigger = true;
    box.Size = size;
    // Lifted by half its height, so a box 3 tall stands from the ground up instead of being half
    // buried.
    box.Center = {0, size.y * 0.5f, 0};
    o.AddComponent<game::TriggerListener>();
    return o;
}

} // namespace content
