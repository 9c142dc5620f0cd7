#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

/// Draws the settings panel's "Open" / "Close" animation states: the panel pops up and shrinks away,
/// and is switched off while closed so its buttons take no presses. It keeps its own clock of real
/// (unscaled) time, so it moves while the open panel holds the game still.
class SettingsPanelView : public engine::Component {
public:
    void Setup(engine::Animator& animator, engine::Transform& panel) {
        _animator = animator;
        _panel = panel;
    }

    void LateUpdate() override;

    static constexpr float OpenSeconds = 0.25f, CloseSeconds = 0.2f;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _panel;
    int _state = 0; // 0 closed, 1 opening or open, 2 closing
    float _elapsed = 0;
};

} // namespace game
