#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Settings/JumpSettings.h"
#include "game/UI/CountdownCooldown.h"
#include "game/Units/HeroCode/ITransport.h"

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace game {

class CoroutineService;
class DigitalTimer;
class HeroMovement;
class Interactable;
class TriggerListener;

/// The ride stand: standing in its zone for a moment mounts the keeper on the parked ride (a jump onto
/// it, then a faster walk for the ride time); standing in it again while riding dismounts him early.
/// After a ride the stand is on cooldown for a while, with a countdown over it.
class Transport : public engine::Component, public ITransport {
public:
    /// Set up by the park before the object wakes.
    struct References {
        float CooldownTime = 20.0f;    ///< seconds the stand rests after a ride
        float InteractionTime = 1.0f;  ///< seconds the keeper stands in the zone to mount or dismount
        DigitalTimer* Timer = nullptr; ///< shows the cooldown
        engine::Transform* TransportModel = nullptr; ///< the parked ride
        game::Interactable* Interaction = nullptr;
        TriggerListener* InteractionZone = nullptr;
        engine::Transform* JumpTargetPoint = nullptr; ///< where the keeper lands when mounting
        const JumpSettings* Jump = nullptr;           ///< a shared asset that outlives the stand
    };
    void SetReferences(const References& references);

    /// The ride model has run back after a ride: park it and rest.
    void ReturnTransport() override;

    bool OnCooldown() const { return _cooldown.Running(); }
    /// Seconds of cooldown still to run (0 when ready).
    float CooldownLeft() const;
    bool Interacting() const;

    /// Raised when the keeper mounts here (after the stand has handed him the ride).
    engine::Event<> Mounted;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnEntered(engine::Collider& other);
    void OnCanceled(engine::Collider& other);
    void OnFinished();
    void Mount(HeroMovement& movement);
    void StartCooldown();

    float _cooldownTime = 20.0f;
    float _interactionTime = 1.0f;
    engine::Ref<engine::Transform> _transportModel;
    engine::Ref<Interactable> _interactable;
    engine::Ref<TriggerListener> _interactionZone;
    engine::Ref<engine::Transform> _jumpTargetPoint;
    const JumpSettings* _jumpSettings = nullptr;

    engine::Ref<CoroutineService> _coroutines;
    engine::Ref<HeroMovement> _heroMovement;
    CountdownCooldown _cooldown;
    engine::Vector3 _transportModelDefaultPosition{0};
    // Mounting switches the keeper's controller off and on inside the zone, and the physics world sends a
    // fresh enter when it comes back on: only a keeper who has walked out of the zone since mounting
    // can use the stand again (to dismount).
    bool _leftSinceMount = true;
    engine::EventToken _entered, _canceled, _finished;
};

} // namespace game
