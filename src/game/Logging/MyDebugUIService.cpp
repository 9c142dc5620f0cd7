/*
 * Creates a label from a template for each logged line and starts a routine that removes it after
 * its lifetime. Each label has its own routine, so several can be on screen at once.
 */
#include "game/Logging/MyDebugUIService.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/Logging/DebugLabel.h"

namespace game {

namespace {
// The label is taken by value because the coroutine outlives the call that started it; the check
// covers a label destroyed during the wait.
engine::Routine RemoveLater(engine::Ref<engine::SceneObject> label, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (label) label->Destroy();
}
} // namespace

void MyDebugUIService::Log(const std::string& text, const engine::Vector4& color) {
    if (!_labelTemplate || !IsActiveAndEnabled()) return;
    engine::World& world = GetWorld();
    engine::Transform& parent = _parent ? *_parent : GetTransform();
    engine::SceneObject& label = world.InstantiateUnder(_labelTemplate, parent);
    if (auto* l = label.GetComponentInChildren<DebugLabel>(true)) {
        l->Text = text;
        l->Color = color;
    }
    StartRoutine(RemoveLater(engine::Ref<engine::SceneObject>(label), LabelLifetime));
}

} // namespace game
