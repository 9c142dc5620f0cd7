#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Settings/JumpSettings.h"
#include "game/Units/HeroCode/HeroMovementSettings.h"

#include <functional>

namespace engine {
class CharacterController;
}

namespace game {

class CoroutineService;
class HeroAnimationStateReader;
class InputService;
class Interactable;
class IReturnTransport;
class IRideCamera;
class ITransport;
class UnitAnimator;

/// Turns the stick into the keeper's walk: moves his body through the character controller, turns the
/// visible model toward the stick and drives the run animation. Also the keeper's side of a ride: the
/// faster speed, the rider on the mount, the countdown, and the fall-off when the ride time is up.
class HeroMovement : public engine::Component {
public:
    /// Set up by the keeper's template before the object wakes.
    struct References {
        engine::Transform* Model = nullptr;            ///< the visible body, a child of the keeper
        engine::Transform* Transport = nullptr;        ///< the ride model under the keeper, hidden on foot
        engine::Transform* TransportParent = nullptr;  ///< where the body sits while riding
        UnitAnimator* TransportAnimator = nullptr;     ///< the ride model's animation
        IRideCamera* CameraStatesController = nullptr; ///< the ride camera state
        IReturnTransport* ReturnTransport = nullptr;   ///< the ride model that runs back after a ride
        game::HeroAnimationStateReader* HeroAnimationStateReader = nullptr;
        Interactable* Timer = nullptr; ///< the ride countdown display
        const HeroMovementSettings* Settings = nullptr;
    };
    void SetReferences(const References& references);
    /// The park's camera states, which are built after the keeper.
    void SetRideCamera(IRideCamera* camera);

    /// Switches the character controller on and allows moving the body.
    void Enable();
    /// Switches the character controller off and stops moving the body (turning and the run animation
    /// still follow the stick).
    void Disable();
    bool CanMove() const { return _canMove; }

    bool WithTransport() const { return _withTransport; }
    /// Seconds of the current ride still to run (0 on foot).
    float RideSecondsLeft() const;
    /// Mounts: the faster speed, the rider on the ride model, the countdown, and the fall-off scheduled
    /// after the ride time. The ride model returns to the walkable point nearest `returnPosition`.
    void EnableTransport(ITransport& stand, const engine::Vector3& returnPosition);
    /// Dismounts early (the keeper used the stand again): no fall-off, the countdown drains.
    void DisableTransport();
    void SetTransportRotation(const engine::Quaternion& rotation);
    /// The mounting jump: the ride camera, the mount's jump, and a world jump of the keeper to `target`;
    /// `onComplete` runs when he lands.
    void Jump(const engine::Vector3& target, const JumpSettings& settings, std::function<void()> onComplete);

    /// The speed in use: MoveSpeed on foot, times TransportSpeedMultiplier while riding. Read from the
    /// settings every frame, so a speed upgrade takes effect at once.
    float CurrentSpeed() const;
    /// This frame's stick direction on the ground plane (length at most 1).
    engine::Vector3 HandledInput() const { return _handledInput; }
    /// Where the ride model is sent back to after the current ride.
    engine::Vector3 TransportReturnPosition() const { return _transportReturnPosition; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    /// The velocity the stick asks for: the handled input with a too-small deflection raised to the
    /// threshold on its dominant axis (ties go to z). Zero input stays zero.
    static engine::Vector3 EffectiveDirection(const engine::Vector3& handledInput, float moveThreshold);
    /// The stick reading (x, y) on the ground plane as (x, 0, y), shortened to length 1 if longer.
    static engine::Vector3 GroundDirection(float x, float y);

private:
    void ReadInput();
    void Move();
    void Turn();
    void EndRide();
    void PutModelBack();
    void OnStoodUp();
    void OnTransportReturned();

    engine::Ref<engine::Transform> _model;
    engine::Ref<engine::Transform> _transport;
    engine::Ref<engine::Transform> _transportParent;
    engine::Ref<UnitAnimator> _transportAnimator;
    engine::Ref<IRideCamera> _cameraStatesController;
    engine::Ref<IReturnTransport> _returnTransport;
    engine::Ref<HeroAnimationStateReader> _heroAnimationStateReader;
    engine::Ref<Interactable> _timer;
    const HeroMovementSettings* _settings = nullptr;

    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<UnitAnimator> _unitAnimator;
    engine::Ref<InputService> _input;
    engine::Ref<CoroutineService> _coroutines;

    bool _withTransport = false;
    engine::Vector3 _handledInput{0};
    bool _canMove = true;
    engine::Ref<ITransport> _transportTakePlace;
    engine::Vector3 _transportReturnPosition{0};
    engine::Quaternion _transportDefaultRotation{1, 0, 0, 0};
    engine::Vector3 _modelLocalPosition{0};
    engine::RoutineHandle _endOfRide;
    double _rideEndsAt = 0;
    engine::EventToken _stoodUp;
    engine::EventToken _transportArrived;
};

} // namespace game
