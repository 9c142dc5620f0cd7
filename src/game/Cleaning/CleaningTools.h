#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

namespace game {

class IToolTaker;
class Interactable;
class TriggerListener;

/// The stand where the cleaning tool hangs. Standing at it for a moment takes the tool into the keeper's
/// hands (only while they are free); doing so again hangs it back.
class CleaningTools : public engine::Component {
public:
    void Setup(float interactionDuration, TriggerListener& zone, engine::SceneObject* toolForEquip);

    bool HasTool = true; ///< the tool hangs on the stand
    /// Hangs the tool back on the stand.
    void ReturnTool();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEntered(engine::Collider& other);
    void OnCanceled(engine::Collider& other);
    void OnFinished();
    void ShowTool(bool show);

    float _interactionDuration = 1.0f;
    engine::Ref<TriggerListener> _interactionZone;
    engine::Ref<engine::SceneObject> _toolForEquip;
    engine::Ref<IToolTaker> _heroCleaner;
    engine::Ref<Interactable> _interactable;
    engine::EventToken _entered, _canceled, _finished;
};

} // namespace game
