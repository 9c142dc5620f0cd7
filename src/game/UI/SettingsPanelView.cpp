/*
 * Each LateUpdate turns the animator's state and normalised time into one factor k, which sets the
 * panel's scale and whether it is active.
 */
#include "game/UI/SettingsPanelView.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

#include <algorithm>

namespace game {

void SettingsPanelView::LateUpdate() {
    engine::Animator* a = _animator.Get();
    engine::Transform* panel = _panel.Get();
    if (!a || !panel) return;
    const float n = std::clamp(a->CurrentStateInfo().NormalizedTime, 0.0f, 1.0f);
    // Stays 0 in any state other than Open and Close, which hides the panel.
    float k = 0.0f;
    if (a->IsInState("Open"))
        k = engine::Evaluate(engine::Ease::OutBack, n);
    else if (a->IsInState("Close"))
        k = 1.0f - engine::Evaluate(engine::Ease::InQuad, n);
    const bool shown = k > 0.001f;
    if (panel->Owner().ActiveSelf() != shown) panel->Owner().SetActive(shown);
    panel->SetLocalScale({k, k, 1.0f});
}

} // namespace game
