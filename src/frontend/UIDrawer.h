#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UISystem.h"

#include <imgui.h>

#include <string_view>
#include <vector>

namespace engine {
class Joystick;
}

namespace frontend {

/// Draws the laid-out engine interface into a Dear ImGui draw list. Screen points are y-up pixels; the
/// draw list is y-down, so every point is flipped against the screen height.
class UIDrawer {
public:
    void SetFonts(ImFont* regular, ImFont* bold) {
        _regular = regular;
        _bold = bold;
    }
    void Draw(ImDrawList& list, const std::vector<engine::UIElement>& elements, engine::Vector2 screen);
    /// The floating stick while it is shown and held.
    void DrawStick(ImDrawList& list, const engine::Joystick& stick, engine::Vector2 screen);
    int DrawnElements() const { return _drawn; }
    /// The button keyboard or gamepad focus is on; drawn with a ring round it.
    const engine::Button* Focused = nullptr;

private:
    void DrawImage(ImDrawList& list, const engine::UIElement& e);
    void DrawText(ImDrawList& list, const engine::UIElement& e);
    void DrawFocus(ImDrawList& list, const engine::UIElement& e);

    ImFont* _regular = nullptr;
    ImFont* _bold = nullptr;
    float _screenHeight = 0;
    int _drawn = 0;
    // Scratch kept between frames so drawing the interface does not allocate per element.
    std::vector<ImVec2> _points;
    std::vector<std::string_view> _lines;
};

} // namespace frontend
