/*
 * Each frame the stick reading is stored as a ground direction, turned into a velocity for the
 * character controller and used to swing the visible model around. A ride is a state laid over
 * this: mounting seats the model on the ride parent, changes the speed and the object that turns,
 * and schedules an end routine. It finishes through an early dismount, which cancels that routine,
 * or through the routine itself, which shuts input off until the stand-up event and sends the ride
 * back to a point picked at mounting. References must be set before waking, because Awake and
 * OnEnable read them.
 */
#include "game/Units/HeroCode/HeroMovement.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/Tween.h"
#include "game/AnimatorCode/HeroAnimationStateReader.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/Interact/Interactable.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/InputService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Units/HeroCode/IReturnTransport.h"
#include "game/Units/HeroCode/IRideCamera.h"
#include "game/Units/HeroCode/ITransport.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {
// Compared with squared lengths: a direction shorter than 0.00001 counts as no input, so it starts
// no run animation or turn and is not raised to the threshold.
constexpr float kZeroSquared = 1e-10f;

float SquaredLength(const engine::Vector3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// The walkable point nearest to `position`, searched without a distance limit; the point itself while
// there is no navigation mesh yet.
engine::Vector3 NavMeshSampled(engine::World& world, const engine::Vector3& position) {
    engine::NavMeshHit hit;
    if (engine::NavMeshSystem::Of(world).SamplePosition(position, std::numeric_limits<float>::max(),
                                                        engine::NavArea::AllAreas, hit))
        return hit.Position;
    return position;
}
} // namespace

void HeroMovement::SetReferences(const References& r) {
    _model = r.Model;
    _transport = r.Transport;
    _transportParent = r.TransportParent;
    _transportAnimator = r.TransportAnimator;
    _cameraStatesController = r.CameraStatesController;
    _returnTransport = r.ReturnTransport;
    _heroAnimationStateReader = r.HeroAnimationStateReader;
    _timer = r.Timer;
    _settings = r.Settings;
}

// Overwrites the camera stored by SetReferences. Null is accepted, as each use checks it.
void HeroMovement::SetRideCamera(IRideCamera* camera) {
    _cameraStatesController = camera;
}

// Only long input is shortened, so diagonals are no faster while a half-pushed stick stays slow:
// (1, 1) becomes about (0.71, 0, 0.71), but (0.3, 0.4) keeps its length of 0.5.
engine::Vector3 HeroMovement::GroundDirection(float x, float y) {
    engine::Vector3 v(x, 0.0f, y);
    const float length = std::sqrt(SquaredLength(v));
    if (length > 1.0f) v /= length;
    return v;
}

engine::Vector3 HeroMovement::EffectiveDirection(const engine::Vector3& handledInput, float moveThreshold) {
    engine::Vector3 v = handledInput;
    const float squared = SquaredLength(v);
    // With a threshold of 0.4, (0.1, 0, 0.2) has length 0.22 and becomes (0.1, 0, 0.4). The
    // smaller axis is kept, so the result can be slightly longer than the threshold.
    if (squared >= kZeroSquared && std::sqrt(squared) < moveThreshold) {
        // A light touch still walks at the slowest useful pace, in the direction the thumb leans most.
        if (std::abs(v.x) > std::abs(v.z))
            v.x = std::copysign(moveThreshold, v.x);
        else
            v.z = v.z < 0.0f ? -moveThreshold : moveThreshold;
    }
    return v;
}

void HeroMovement::Awake() {
    ZOO_ASSERT(_settings != nullptr, "the keeper's movement needs its settings");
    _controller = GetComponent<engine::CharacterController>();
    _unitAnimator = GetComponent<UnitAnimator>();
    _input = ServiceLocator::Get<InputService>();
    _coroutines = ServiceLocator::Get<CoroutineService>();
    // Taken before a ride can reparent the model; PutModelBack restores this offset.
    if (_model) _modelLocalPosition = _model->LocalPosition();
}

void HeroMovement::OnEnable() {
    if (auto* reader = _heroAnimationStateReader.Get())
        _stoodUp = reader->StoodUp.Subscribe([this] { OnStoodUp(); });
    if (auto* ride = _returnTransport.Get())
        _transportArrived = ride->MoveCompleted.Subscribe([this] { OnTransportReturned(); });
}

void HeroMovement::OnDisable() {
    if (auto* reader = _heroAnimationStateReader.Get()) reader->StoodUp.Unsubscribe(_stoodUp);
    if (auto* ride = _returnTransport.Get()) ride->MoveCompleted.Unsubscribe(_transportArrived);
}

void HeroMovement::Start() {
    // EnableTransport puts the ride model back to this rotation, since Turn leaves it facing
    // wherever the last ride ended.
    if (_transport) _transportDefaultRotation = _transport->Rotation();
}

float HeroMovement::CurrentSpeed() const {
    return _withTransport ? _settings->MoveSpeed * _settings->TransportSpeedMultiplier : _settings->MoveSpeed;
}

float HeroMovement::RideSecondsLeft() const {
    if (!_withTransport) return 0.0f;
    // Clamped because the end time may already have passed before the delayed EndRide runs.
    return std::max(0.0f, static_cast<float>(_rideEndsAt - GetWorld().GetTime().TimeSinceStart()));
}

void HeroMovement::Update() {
    // Must come first: both Move and Turn work from the direction stored here.
    ReadInput();
    Move();
    Turn();
}

void HeroMovement::ReadInput() {
    const glm::vec2 stick = _input ? _input->JoystickInput() : glm::vec2(0.0f);
    _handledInput = GroundDirection(stick.x, stick.y);
}

void HeroMovement::Move() {
    const engine::Vector3 v = EffectiveDirection(_handledInput, _settings->MoveThreshold);
    if (_canMove && _controller) _controller->SimpleMove(v * CurrentSpeed());
    // Judged after the threshold was applied, so a light touch that walks also shows the run
    // animation.
    const bool running = SquaredLength(v) >= kZeroSquared;
    if (_unitAnimator) _unitAnimator->ChangeRunAnimationState(running);
    if (_withTransport && _transportAnimator) _transportAnimator->ChangeRunAnimationState(running);
}

// Uses the raw stick direction, not the threshold-adjusted one, so a light touch faces exactly
// where the thumb points. At RotationSpeed 0.2, a stick length of 0.5 closes 0.1 of the remaining
// angle each frame.
void HeroMovement::Turn() {
    const float squared = SquaredLength(_handledInput);
    if (squared < kZeroSquared) return;
    engine::Transform* turned = _withTransport ? _transport.Get() : _model.Get();
    if (!turned) return;
    const engine::Quaternion target = engine::LookRotation(_handledInput, engine::Vec3::Up);
    // A factor per frame, not per second: a full stick closes RotationSpeed of the remaining angle.
    const float factor = std::min(1.0f, _settings->RotationSpeed * std::sqrt(squared));
    turned->SetRotation(engine::Slerp(turned->Rotation(), target, factor));
}

void HeroMovement::Enable() {
    if (_controller) _controller->SetEnabled(true);
    _canMove = true;
}

void HeroMovement::Disable() {
    if (_controller) _controller->SetEnabled(false);
    _canMove = false;
}

void HeroMovement::EnableTransport(ITransport& stand, const engine::Vector3& returnPosition) {
    _transportTakePlace = &stand;
    // Resolved now and kept, so EndRide and TransportReturnPosition use the same point however far
    // the ride goes.
    _transportReturnPosition = NavMeshSampled(GetWorld(), returnPosition);
    _withTransport = true;
    if (_transport) {
        _transport->SetRotation(_transportDefaultRotation);
        _transport->Owner().SetActive(true);
    }
    if (_unitAnimator) _unitAnimator->ChangeRideAnimationState(true);
    if (_model && _transportParent) {
        _model->SetParent(_transportParent.Get(), false);
        _model->SetLocalPosition(engine::Vec3::Zero);
        _model->SetRotation(engine::IdentityRotation());
    }
    if (_timer) _timer->StartInteraction(_settings->TransportUseTime, false);
    // The display, this end time and the delayed call below all use TransportUseTime; changing one
    // alone would make the countdown disagree with the actual fall-off.
    _rideEndsAt = GetWorld().GetTime().TimeSinceStart() + _settings->TransportUseTime;
    // Mounting again restarts the ride time: a leftover routine from the earlier mount would end
    // the new ride too soon.
    StopRoutine(_endOfRide);
    _endOfRide = StartRoutine(_coroutines->CallWithDelay(
        [this] {
            // The routine is finishing by itself, so its handle is dropped before EndRide and no
            // later StopRoutine acts on it.
            _endOfRide = {};
            EndRide();
        },
        _settings->TransportUseTime));
}

// Reparents the model to the keeper and restores its standing offset. Its rotation is not reset
// here; Turn takes it over once the stick moves.
void HeroMovement::PutModelBack() {
    if (!_model) return;
    _model->SetParent(&GetTransform(), true);
    _model->SetLocalPosition(_modelLocalPosition);
}

// Cancels the scheduled EndRide first, so the fall-off cannot follow an early dismount. Input
// stays on and the return run is not started.
void HeroMovement::DisableTransport() {
    StopRoutine(_endOfRide);
    if (_cameraStatesController) _cameraStatesController->DeActivateRideCamera();
    if (_timer) _timer->AbortInteraction();
    _withTransport = false;
    PutModelBack();
    if (_transport) _transport->Owner().SetActive(false);
    if (_unitAnimator) _unitAnimator->ChangeRideAnimationState(false);
}

void HeroMovement::EndRide() {
    // Makes a second call harmless: input would otherwise be disabled and the fall played while he
    // is on foot.
    if (!_withTransport) return;
    _withTransport = false;
    if (_cameraStatesController) _cameraStatesController->DeActivateRideCamera();
    PutModelBack();
    if (_unitAnimator) _unitAnimator->ChangeRideAnimationState(false);
    // He falls off: no walking until the stand-up animation has played.
    if (_input) _input->Disable();
    if (_transportAnimator) _transportAnimator->PlayDropAnimation();
    engine::Quaternion rideRotation = engine::IdentityRotation();
    if (_transport) {
        // Read before hiding the ride model, so the returning one starts with the same heading.
        rideRotation = _transport->Rotation();
        _transport->Owner().SetActive(false);
    }
    if (_returnTransport) _returnTransport->SetMoveTarget(_transportReturnPosition, rideRotation);
    if (_unitAnimator) _unitAnimator->PlayFallAnimation();
}

// Counterpart of the input switch-off in EndRide; without this event the keeper would stay unable
// to walk after a fall.
void HeroMovement::OnStoodUp() {
    if (_input) _input->Enable();
}

// Reports to the stand remembered at mounting, and does nothing if that stand no longer exists.
void HeroMovement::OnTransportReturned() {
    if (auto* stand = _transportTakePlace.Get()) stand->ReturnTransport();
}

// Call it after EnableTransport, which resets the rotation to the default. Turn then continues
// from the value given here.
void HeroMovement::SetTransportRotation(const engine::Quaternion& rotation) {
    if (_transport) _transport->SetRotation(rotation);
}

// Starts the tween and returns at once. It does not mount him: riding begins only with
// EnableTransport, and the camera switched on here is switched off by DisableTransport or EndRide.
void HeroMovement::Jump(const engine::Vector3& target, const JumpSettings& settings,
                        std::function<void()> onComplete) {
    if (_cameraStatesController) _cameraStatesController->ActivateRideCamera();
    if (_transportAnimator) _transportAnimator->PlayJumpAnimation();
    engine::Tweens::Jump(GetTransform(), target, settings.Height, settings.JumpsNumber, settings.Duration)
        .SetEase(settings.Ease)
        .OnComplete(std::move(onComplete));
}

} // namespace game
