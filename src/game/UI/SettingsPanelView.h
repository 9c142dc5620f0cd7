#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

/// Draws the settings panel's "Open" / "Close" animation states: the panel pops up and shrinks away,
/// and is switched off while closed so its buttons take no presses.
class SettingsPanelView : public engine::Component {
public:
    void Setup(engine::Animator& animator, engine::Transform& panel) {
        _animator = animator;
        _panel = panel;
    }

    void LateUpdate() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _panel;
};

} // namespace game
