/*
 * Turns the time since the animator last changed state into a scale for the panel, and switches
 * the panel's object on or off to match.
 */
#include "game/UI/SettingsPanelView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"

#include <algorithm>

namespace game {

void SettingsPanelView::LateUpdate() {
    engine::Animator* a = _animator.Get();
    engine::Transform* panel = _panel.Get();
    if (!a || !panel) return;
    const int state = a->IsInState("Open") ? 1 : (a->IsInState("Close") ? 2 : 0);
    if (state != _state) {
        _state = state;
        _elapsed = 0;
    } else {
        _elapsed += GetWorld().GetTime().UnscaledDeltaTime();
    }
    // At 0.1 s into closing, 0.1 / 0.2 = 0.5, InQuad makes that 0.25, and k is 0.75. Once open,
    // the clamp holds k at its end value.
    float k = 0.0f;
    if (state == 1)
        k = engine::Evaluate(engine::Ease::OutBack, std::clamp(_elapsed / OpenSeconds, 0.0f, 1.0f));
    else if (state == 2)
        k = 1.0f - engine::Evaluate(engine::Ease::InQuad, std::clamp(_elapsed / CloseSeconds, 0.0f, 1.0f));
    const bool shown = k > 0.001f;
    if (panel->Owner().ActiveSelf() != shown) panel->Owner().SetActive(shown);
    panel->SetLocalScale({k, k, 1.0f});
}

} // namespace game
