/*
 * Moves a UI element on each late update between a wide-screen row, a lower row and the bottom
 * edge. It takes the nearest canvas at or above itself, works in that canvas's units, and leaves
 * the element alone when there is no rect or canvas.
 */
#include "game/UI/HudPlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace game {

void HudPlacement::LateUpdate() {
    auto* rect = GetComponent<engine::UIRect>();
    if (!rect) return;
    const engine::Canvas* canvas = nullptr;
    for (engine::Transform* t = &GetTransform(); t && !canvas; t = t->Parent())
        canvas = t->Owner().GetComponent<engine::Canvas>();
    if (!canvas) return;
    const engine::Vector2 screen = engine::UISystem::Of(GetWorld()).View().ScreenSize;
    const float scale = canvas->ScaleFactor(screen);
    const float canvasWidth = screen.x / scale;
    const engine::Vector2 size = rect->SizeDelta;
    // With the default 500 units of side room, a 400-unit element counts as wide from a canvas of
    // 1400.
    const float top = IsWide(size.x, canvasWidth) ? WideTop : NarrowTop;
    // Where it would stand at the top, in canvas units from the bottom-left corner.
    const float canvasHeight = screen.y / scale;
    const float topEdge = canvasHeight + top;
    _atBottom = false;
    if (AvoidPoint) {
        const engine::Vector2 p = *AvoidPoint / scale;
        // The test uses the top position even while the element sits at the bottom; testing its
        // current place would make it jump back and forth.
        _atBottom = std::abs(p.x - canvasWidth * 0.5f) < size.x * 0.5f + Margin && p.y < topEdge + Margin &&
                    p.y > topEdge - size.y - Margin;
    }
    const engine::Vector2 anchor = _atBottom ? engine::Vector2(0.5f, 0.0f) : engine::Vector2(0.5f, 1.0f);
    const engine::Vector2 position(0, _atBottom ? BottomGap : top);
    if (rect->AnchorMin != anchor || rect->AnchoredPosition != position) rect->Place(anchor, position, size);
}

} // namespace game
