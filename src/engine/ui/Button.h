#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

/// A pressable element: its hit area is its element's rectangle (see UISystem). Clicked is raised by a
/// release over the button that the press started on, or by a tap (input scripts, tests, the bot).
class Button final : public Component {
public:
    bool Interactable = true;
    Event<> Clicked;

    /// Raises Clicked if the button can be clicked now; returns whether it was.
    bool Click();
    /// Active, enabled, interactable and not switched off by a CanvasGroup above it.
    bool CanBeClicked() const;
    /// While a pointer holds it (the front end draws it pressed).
    bool IsPressed() const { return _pressed; }

private:
    friend class UISystem;
    bool _pressed = false;
};

} // namespace engine
