/*
 * Builds two widgets of the screen overlay, a goal panel with three lines of text and an arrow for
 * the screen's edge, and connects them to the park's data. Both hang under the HUD transform they
 * are given and keep pointers into the park, which must therefore outlive them. The goal panel has
 * to be built before the arrow, because the arrow looks it up by name to keep clear of it.
 */
#include "content/HudBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/Infrastructure/Settings.h"
#include "game/UI/Hud/EdgePointer.h"
#include "game/UI/Hud/GoalLine.h"
#include "game/UI/HudPlacement.h"

namespace content {

namespace {

// The offset is measured from the parent's top edge and is negative going down. The 960 width
// leaves 20 units free on either side of the 1000-unit panel.
engine::Text& Line(engine::World& w, engine::Transform& parent, const char* name, float top, float height,
                   float fontSize, bool bold, const engine::Color& color) {
    auto& o = w.CreateObject(name, &parent);
    o.AddComponent<engine::UIRect>().Place({0.5f, 1.0f}, {0, top}, {960, height});
    auto& text = o.AddComponent<engine::Text>();
    text.FontSize = fontSize;
    text.Bold = bold;
    text.SetColor(color);
    text.OutlineWidth = 0; // on its own dark panel
    return text;
}

} // namespace

game::GoalLine& HudBuilder::BuildGoalLine(engine::Transform& hud, game::ParkSettings& park) {
    engine::World& w = hud.GetWorld();
    engine::World::BuildScope scope(w);
    auto& root = w.CreateObject("GoalLine", &hud);
    root.AddComponent<engine::UIRect>().Place({0.5f, 1.0f}, {0, -40}, {1000, 196});
    // Beside the wallet on a wide screen; under it when the screen is too narrow for both on one row.
    auto& placement = root.AddComponent<game::HudPlacement>();
    // Repeats the -40 passed to Place above; change the two together.
    placement.WideTop = -40;
    placement.NarrowTop = -290;
    placement.WideSideRoom = 500; // the wallet's and the settings gear's width, with a margin
    auto& panel = w.CreateObject("Panel", &root.GetTransform());
    panel.AddComponent<engine::UIRect>().Stretch();
    auto& back = panel.AddComponent<engine::Image>();
    back.Sprite = engine::Sprites::RoundedRect;
    back.CornerRadius = 40;
    back.SetColor(engine::Rgb(0x3a2e4a, 0.9f));
    auto& line = root.AddComponent<game::GoalLine>();
    line._gameLoop = &park.GameLoop;
    line._wallet = &park.MoneyCounter;
    line._data = &park.Goals;
    // The visual is the very object that carries GoalLine, so switching it off takes the placement
    // and the panel along.
    line._visual = root;
    // The rows are stacked by hand: Title runs from -14 to -78, Progress from there to -132, and
    // Hint from -134 to -182, inside the height of 196. A taller row means shifting those below
    // it.
    line._titleField = Line(w, panel.GetTransform(), "Title", -14, 64, 54, true, engine::Colors::White);
    line._progressField = Line(w, panel.GetTransform(), "Progress", -78, 54, 44, true, engine::Rgb(0xffd75e));
    line._hintField = Line(w, panel.GetTransform(), "Hint", -134, 48, 38, false, engine::Rgb(0xf1e8ff));
    return line;
}

game::EdgePointer& HudBuilder::BuildEdgePointer(engine::Transform& hud, game::ParkSettings& park) {
    engine::World& w = hud.GetWorld();
    engine::World::BuildScope scope(w);
    auto& root = w.CreateObject("EdgePointer", &hud);
    root.AddComponent<engine::UIRect>().Stretch();
    auto& pointer = root.AddComponent<game::EdgePointer>();
    pointer._gameLoop = &park.GameLoop;
    auto& arrow = w.CreateObject("Arrow", &root.GetTransform());
    arrow.AddComponent<engine::UIRect>().Place({0, 0}, {0, 0}, {120, 120});
    // The world pointer's look: a white outline under a bright arrow.
    auto& outline = arrow.AddComponent<engine::Image>();
    outline.Sprite = engine::Sprites::Arrow;
    outline.SetColor(engine::Rgb(0xffffff));
    auto& inner = w.CreateObject("Inner", &arrow.GetTransform());
    // An inset of 14 on every side makes the inner arrow 120 - 28 = 92 units wide, and the rest
    // shows as the white outline.
    inner.AddComponent<engine::UIRect>().Stretch(14, 14, 14, 14);
    auto& fill = inner.AddComponent<engine::Image>();
    fill.Sprite = engine::Sprites::Arrow;
    fill.SetColor(engine::Rgb(0xff3d6e));
    // The arrow starts hidden, while the root with EdgePointer stays active.
    arrow.SetActive(false);
    pointer._visual = arrow;
    // A name not found under the HUD is skipped silently, so a widget built after this call is not
    // kept clear of.
    for (const char* name : {"DollarCounter", "DiamondCounter", "GoalLine"})
        if (engine::Transform* t = hud.Find(name)) pointer.KeepClear.emplace_back(*t);
    return pointer;
}

} // namespace content
