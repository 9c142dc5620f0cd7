#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Cleaning/IToolTaker.h"
#include "game/Interact/IInteractive.h"

namespace engine {
class Collider;
class SceneObject;
} // namespace engine

namespace game {

class HapticService;
class Hero;
class InputService;
class Interactable;
class SfxPlayService;
class TriggerListener;
class UnitAnimator;

/// The keeper's side of cleaning: with the cleaning tool in his hands, walking onto a piece of garbage
/// cleans it over a few seconds; walking off (or losing the stick) stops it.
class HeroCleaner : public engine::Component, public IInteractive, public IToolTaker {
public:
    /// `toolModel`: the tool drawn in his hands while he carries it (optional).
    void Setup(float cleanDuration, TriggerListener& interactZone, engine::SceneObject* toolModel = nullptr);

    bool Cleaning() const { return _cleaning; }
    bool HasTool() const;
    /// The tool stand hands the tool over / takes it back.
    bool HandsFree() const override;
    void TakeTool() override;
    void PutToolAway() override;

    void FinishInteraction(Interactable& interactable) override;

    /// Raised when a cleaning completes.
    engine::Event<> Cleaned;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEntered(engine::Collider& other);
    void OnCanceled(engine::Collider& other);
    void Abort();
    void ShowTool();

    float _cleanDuration = 1.5f;
    engine::Ref<TriggerListener> _interactZone;
    engine::Ref<engine::SceneObject> _toolModel;
    engine::Ref<Interactable> _currentInteractable;
    bool _cleaning = false; // also when the garbage was destroyed under him
    engine::Ref<Hero> _hero;
    engine::Ref<UnitAnimator> _unitAnimator;
    engine::Ref<InputService> _input;
    engine::Ref<HapticService> _haptics;
    engine::Ref<SfxPlayService> _sfx;
    engine::EventToken _entered, _canceled, _inputDisabled, _equipmentChanged;
};

} // namespace game
