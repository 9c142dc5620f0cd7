#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace game {

/// A "MM:SS" countdown label (the car call button's cooldown).
class DigitalTimer : public engine::Component {
public:
    void SetTextField(engine::Text& text) { _textField = text; }
    /// What Show and Hide switch (the label with its backing plate); the label's own object when unset.
    void SetPanel(engine::SceneObject& panel) { _panel = panel; }

    /// Shows / hides the label.
    void Show();
    void Hide();
    /// Counts `duration` seconds of game time down to 00:00, updating the label every frame from the frame
    /// of the call. A second call runs a second countdown beside the first.
    void ActivateTimer(float duration);

    /// "MM:SS" of a time span of `seconds` (whole minutes and seconds within the hour, fractions dropped).
    static std::string Format(float seconds);

private:
    engine::Routine Countdown(float duration);
    engine::Ref<engine::Text> _textField;
    engine::Ref<engine::SceneObject> _panel;
};

} // namespace game
