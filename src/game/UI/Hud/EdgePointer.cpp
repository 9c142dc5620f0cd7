/*
 * Points an arrow at the announced target while that target is off screen. LateUpdate starts from
 * a hidden placement, builds a safe rectangle from the window's insets and the KeepClear widgets,
 * and passes it with the target's viewport position to Place, which does the pure geometry. The
 * rectangle and the result are in screen pixels with y up; the result is divided by the canvas
 * scale before it goes to the arrow's UIRect. The vertical bounds are remembered for frames
 * without a layout.
 */
#include "game/UI/Hud/EdgePointer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"

#include <algorithm>
#include <cmath>

namespace game {

EdgePointer::Placement EdgePointer::Place(const engine::Vector3& viewport, engine::Vector2 screenSize,
                                          engine::Vector2 safeMin, engine::Vector2 safeMax) {
    Placement out;
    if (engine::Camera::IsInsideViewport(viewport)) return out;
    const engine::Vector2 centre = (safeMin + safeMax) * 0.5f;
    // At least one pixel, since LateUpdate can pass a rectangle of no height, and a zero here
    // could pin the arrow to the centre.
    const engine::Vector2 half = glm::max((safeMax - safeMin) * 0.5f, engine::Vector2(1.0f));
    engine::Vector2 toward = engine::Vector2(viewport.x, viewport.y) * screenSize - centre;
    if (viewport.z <= 0) toward = -toward; // behind the camera the projection comes out mirrored
    // A point in line with the centre gives no direction, so the arrow points down.
    if (glm::length(toward) < 1e-3f) toward = {0, -1};
    // Out along the line until the first side of the rectangle.
    const float tx = std::abs(toward.x) > 1e-6f ? half.x / std::abs(toward.x) : 1e9f;
    const float ty = std::abs(toward.y) > 1e-6f ? half.y / std::abs(toward.y) : 1e9f;
    out.Shown = true;
    // The smaller factor belongs to the side met first. With a safe area from (100, 100) to (900,
    // 1900) and toward = (1000, 0), tx is 0.4 and the arrow stands at (900, 1000).
    out.Screen = centre + toward * std::min(tx, ty);
    out.AngleDegrees = std::atan2(toward.y, toward.x) / engine::Deg2Rad;
    return out;
}

void EdgePointer::LateUpdate() {
    // Cleared first, so that a missing target, camera or canvas hides the arrow at the end.
    _current = {};
    const GameTarget* target = _gameLoop ? _gameLoop->AnnouncedTarget() : nullptr;
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    const engine::Canvas* canvas = nullptr;
    for (engine::Transform* t = &GetTransform(); t && !canvas; t = t->Parent())
        canvas = t->Owner().GetComponent<engine::Canvas>();
    if (target && camera && canvas && target->IsActive() && target->WithPointer()) {
        engine::UISystem& ui = engine::UISystem::Of(GetWorld());
        const engine::Vector2 screen = ui.View().ScreenSize;
        const float scale = canvas->ScaleFactor(screen);
        engine::Vector2 safeMin(Inset * scale), safeMax = screen - engine::Vector2(Inset * scale);
        // The widgets as they were laid out last (they move little from frame to frame). The layout is
        // dropped at the end of each frame; frames stepped without a draw keep the last bounds found.
        bool found = false;
        for (const engine::UIElement& e : ui.Elements()) {
            for (const engine::Ref<engine::Transform>& keep : KeepClear) {
                if (!keep) continue;
                bool inside = false; // the widget or any part of it
                for (const engine::Transform* t = &e.Object->GetTransform(); t && !inside; t = t->Parent())
                    inside = t == keep.Get();
                if (!inside) continue;
                engine::Vector2 c[4];
                e.Corners(c);
                const float lo = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
                const float hi = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
                found = true;
                // A widget spanning y 1700 to 1900 on a screen 2000 pixels high counts as upper
                // and, at scale 1 with Gap 100, lowers safeMax.y to 1600.
                if ((lo + hi) * 0.5f > screen.y * 0.5f)
                    safeMax.y = std::min(safeMax.y, lo - Gap * scale);
                else
                    safeMin.y = std::max(safeMin.y, hi + Gap * scale);
            }
        }
        if (found) {
            _keptScreen = screen;
            _keptMin = safeMin.y;
            _keptMax = safeMax.y;
        } else if (_keptScreen == screen) {
            safeMin.y = _keptMin;
            safeMax.y = _keptMax;
        }
        // Widgets that leave no room collapse the rectangle to the middle height: 1200 and 1000
        // both become 1100.
        if (safeMax.y < safeMin.y) safeMax.y = safeMin.y = (safeMin.y + safeMax.y) * 0.5f;
        _current = Place(camera->WorldToViewportPoint(target->PointedPosition()), screen, safeMin, safeMax);
        if (_current.Shown && _visual) {
            if (auto* rect = _visual->GetComponent<engine::UIRect>()) {
                rect->AnchorMin = rect->AnchorMax = {0, 0}; // from the window's bottom-left corner
                rect->Pivot = {0.5f, 0.5f};
                rect->AnchoredPosition = _current.Screen / scale;
            }
            // The arrow is drawn pointing up, which is 90 degrees, so a target to the right (0
            // degrees) turns it by -90.
            _visual->GetTransform().SetLocalEulerAngles({0, 0, _current.AngleDegrees - 90.0f});
        }
    }
    if (engine::SceneObject* visual = _visual.Get(); visual && visual->ActiveSelf() != _current.Shown)
        visual->SetActive(_current.Shown);
}

} // namespace game
