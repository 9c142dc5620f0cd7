#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

/// Marks a window whose buttons keyboard and gamepad walk through while it is shown (see UISystem's
/// focus). Canceled is raised by Esc or the gamepad's back button; the window decides what that means.
class FocusScope final : public Component {
public:
    Event<> Canceled;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
