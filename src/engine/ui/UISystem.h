#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/UIView.h"

#include <glm/mat3x3.hpp>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Button;
class Canvas;
class FocusScope;
class Image;
class SceneObject;
class Text;

/// One laid-out interface element. The pointers are valid until the world's next frame (or the next
/// Layout call); never keep them.
struct UIElement {
    SceneObject* Object = nullptr;
    Canvas* OwnerCanvas = nullptr;
    Image* ImagePart = nullptr;   ///< or nullptr
    Text* TextPart = nullptr;     ///< or nullptr
    Button* ButtonPart = nullptr; ///< or nullptr
    /// From the element's own space (canvas units, origin at its pivot) to screen pixels (y up).
    glm::mat3 ToScreen{1};
    Vector2 RectMin{0}, RectMax{0}; ///< the element's rectangle in its own space
    float Alpha = 1.0f;             ///< product of the CanvasGroup alphas above it
    bool BlocksPointer = false;     ///< a button or a raycast-target image under an enabled, blocking group
    int Depth = 0;                  ///< in the hierarchy below the canvas
    FocusScope* Scope = nullptr;    ///< the innermost shown focus scope it sits in

    Vector2 ToScreenPoint(Vector2 local) const { return Vector2(ToScreen * glm::vec3(local, 1.0f)); }
    /// Corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
    void Corners(Vector2 out[4]) const;
    /// Screen pixels per canvas unit (the average of both axes, for fonts and radii).
    float PixelsPerUnit() const;
    /// Whether a screen point lies inside the (possibly rotated) rectangle; edges count as inside.
    bool Contains(Vector2 screenPoint) const;
};

/// Keeps the enabled canvases of a world, lays them out, and answers pointer questions with the same hit
/// test for mouse, touch and scripted taps: the topmost element that blocks the pointer wins.
class UISystem final : public System {
public:
    static UISystem& Of(World& world) { return world.GetOrAddSystem<UISystem>(); }

    void SetView(const UIView& view) { _view = view; }
    const UIView& View() const { return _view; }

    /// Every element of every enabled canvas in draw order, back to front: world-space canvases far to
    /// near, then overlays by SortOrder (ties: order of enabling); inside a canvas, parents before children,
    /// siblings in order. Inactive objects, disabled components and fully transparent groups are left out.
    const std::vector<UIElement>& Layout();
    /// The list of the last Layout call.
    const std::vector<UIElement>& Elements() const { return _elements; }

    /// The topmost pointer-blocking element's button at a screen point, if it is a button that can be
    /// clicked; nullptr over empty screen, a panel, or a switched-off button.
    Button* ButtonAt(Vector2 screenPoint);
    /// Whether anything of the interface (a button, a raycast-target image) is under the point; presses
    /// there do not start the stick.
    bool BlocksPointer(Vector2 screenPoint);

    /// A press: returns true when the interface takes it (the stick must then ignore it).
    bool PointerDown(Vector2 screenPoint);
    /// The release of the press: clicks the pressed button if the pointer is still over it.
    /// Returns true if a button was clicked.
    bool PointerUp(Vector2 screenPoint);
    /// Press and release at one point.
    bool Tap(Vector2 screenPoint);
    /// A tap on the button of the active object with this name (input scripts, the bot, tests). Returns
    /// false when there is no such button or it cannot be clicked now.
    bool TapByName(std::string_view objectName);
    /// The button of the active object with this name under an enabled canvas, or nullptr.
    Button* FindButton(std::string_view objectName) const;

    /// Keyboard and gamepad: while a FocusScope is shown (the topmost one in draw order), focus walks
    /// through its clickable buttons in draw order. True while a scope is shown after the last Layout.
    bool HasFocusScope();
    /// Moves the focus `step` buttons on, wrapping; the first move from nothing focuses the first (or,
    /// going back, the last) button. False when no scope or no clickable button is shown.
    bool MoveFocus(int step);
    /// Clicks the focused button; false when nothing is focused or it cannot be clicked now.
    bool ClickFocused();
    /// Raises the shown scope's Canceled; false when none is shown.
    bool CancelFocusScope();
    /// The focused button while it is still in the shown scope and clickable, else nullptr. Lays the
    /// interface out (Elements() then holds that layout).
    Button* FocusedButton();
    /// Puts the focus on a button (a window guiding the player to one); the next move starts from it.
    void SetFocus(Button* button);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    /// A focus scope was shown or hidden: what canvases keep of their ancestors is asked again.
    void ScopeActivityChanged() { ++_activity; }
    std::size_t CanvasCount() const { return _canvases.size(); }

    void OnFrameEnd(World&) override;

private:
    /// A world canvas comes with where it lands on the screen and its pixels per canvas unit (OnScreen).
    void LayoutCanvas(Canvas& canvas, Vector2 screen = {}, float scale = 0);
    /// Refreshes what `canvas` keeps of its ancestors if the hierarchy or any canvas's or scope's
    /// activity changed since.
    void CheckAncestry(Canvas& canvas);
    /// Whether a world canvas at `view` (its point in view space) comes near the screen; if so, where it
    /// lands and its pixels per canvas unit.
    bool OnScreen(const Canvas& canvas, Vector4 view, Vector2* screen = nullptr,
                  float* scale = nullptr) const;
    void Walk(SceneObject& object, const glm::mat3& parentToScreen, Vector2 parentMin, Vector2 parentSize,
              float alpha, bool blocks, int depth, Canvas& canvas, FocusScope* scope);
    const UIElement* TopmostBlocking(Vector2 screenPoint);
    FocusScope* ShownScope();
    std::vector<Button*> FocusableButtons(const FocusScope& scope);

    UIView _view;
    std::vector<Canvas*> _canvases; // enabled canvases, in order of enabling
    std::vector<UIElement> _elements;
    // Scratch for Layout, which runs every frame (and on every pointer query).
    struct WorldCanvas {
        float Depth;
        Canvas* Of;
        Vector2 Screen;
        float Scale;
    };
    std::vector<WorldCanvas> _worldCanvases;
    std::uint64_t _activity = 0; ///< grows whenever a canvas or a focus scope is enabled or disabled
    std::vector<Canvas*> _overlays;
    Ref<Button> _pressed;
    Ref<Button> _focused;
};

} // namespace engine
