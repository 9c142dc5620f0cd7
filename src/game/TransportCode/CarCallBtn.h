#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/UI/CountdownCooldown.h"

namespace engine {
class Collider;
class ISaveStore;
class SceneObject;
} // namespace engine

namespace game {

class AnimalRoom;
class CarCaller;
class CoroutineService;
class DigitalTimer;
class ImagesVisibilityController;
class Interactable;
class Pointer;
class TriggerListener;

/// The car's call button beside a watching room: offered only while the room holds animals; standing on
/// it for a moment calls the car, then it rests for its cooldown with a countdown. Its tutorial arrow
/// goes for good with the first use.
class CarCallBtn : public engine::Component {
public:
    static constexpr const char* SaveKey = "car_call_btn_used";

    /// Set up by the park before the object wakes.
    struct References {
        float CooldownTime = 30.0f;             ///< seconds between uses
        float InteractionDuration = 1.0f;       ///< seconds the keeper stands on it
        engine::SceneObject* Content = nullptr; ///< the visible button and its zone
        game::AnimalRoom* Room = nullptr;
        ImagesVisibilityController* Icon = nullptr;
        DigitalTimer* Timer = nullptr;
        TriggerListener* InteractionZone = nullptr;
        game::Interactable* Interaction = nullptr;
        game::Pointer* TutorialPointer = nullptr;
        game::CarCaller* Caller = nullptr;
        engine::ISaveStore* Store = nullptr;
    };
    void SetReferences(const References& references);

    /// Offered: the room holds animals and the button is not resting.
    bool Offered() const;
    bool OnCooldown() const { return _cooldown.Running(); }
    float CooldownLeft() const;
    game::AnimalRoom* Room() const { return _animalRoom.Get(); }

    /// Raised when the keeper has called the car here.
    engine::Event<> Used;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnAmountChanged(int count);
    void OnEntered(engine::Collider& other);
    void OnCanceled(engine::Collider& other);
    void OnFinished();

    float _cooldownTime = 30.0f;
    float _interactionDuration = 1.0f;
    engine::Ref<engine::SceneObject> _content;
    engine::Ref<AnimalRoom> _animalRoom;
    engine::Ref<ImagesVisibilityController> _icon;
    engine::Ref<TriggerListener> _interactionZone;
    engine::Ref<Interactable> _interactable;
    engine::Ref<Pointer> _pointer;
    CarCaller* _carCaller = nullptr;
    engine::ISaveStore* _store = nullptr;

    engine::Ref<CoroutineService> _coroutines;
    CountdownCooldown _cooldown;
    engine::EventToken _entered, _canceled, _finished, _amount;
};

} // namespace game
