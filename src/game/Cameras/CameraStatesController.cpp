/*
 * Runs the camera shows by switching animator bools that a state-driven camera reads. A show
 * starts from an activated target, possibly after a delay, or directly from the CameraCaller, and
 * both ways meet in Show. Show aims a camera, switches the keeper's input off and schedules two
 * calls: BackFlight, which clears the show bools, and EndOfShow, which gives the input back. A
 * ShowGameTarget that stops by event can end its show before those timers. Whatever cancels the
 * timers has to start a new show or call EndOfShow, or the input stays off.
 */
#include "game/Cameras/CameraStatesController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/StateDrivenCamera.h"
#include "engine/render/VirtualCamera.h"
#include "game/Cameras/CameraCaller.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/InputService.h"
#include "game/Services/ServiceLocator.h"

#include <fmt/format.h>

namespace game {

void CameraStatesController::SetReferences(const References& r) {
    _animator = r.Animator;
    _stateDrivenCamera = r.StateDrivenCamera;
    _mainCamera = r.MainCamera;
    _tutorialCamera = r.TutorialCamera;
    _secondTutorialCamera = r.SecondTutorialCamera;
    _gameLoop = r.Loop;
    _caller = r.Caller;
    _allCamerasSettings = r.Settings;
}

void CameraStatesController::Awake() {
    // The handlers read the settings without a null test, so they must be set before the object
    // wakes.
    ZOO_ASSERT(_allCamerasSettings != nullptr, "the camera states need their settings");
    _coroutines = ServiceLocator::Get<CoroutineService>();
    _input = ServiceLocator::Get<InputService>();
}

void CameraStatesController::OnEnable() {
    if (_gameLoop)
        _targetActivated = _gameLoop->TargetActivated.Subscribe(
            [this](GameTarget& target, bool withCamera, bool withPointer) {
                OnTargetActivated(target, withCamera, withPointer);
            });
    if (_caller)
        _called = _caller->Called.Subscribe(
            [this](GameTargetType type, engine::Transform& cameraTarget) { OnCalled(type, cameraTarget); });
}

void CameraStatesController::OnDisable() {
    if (_gameLoop) _gameLoop->TargetActivated.Unsubscribe(_targetActivated);
    if (_caller) _caller->Called.Unsubscribe(_called);
    // Its delayed calls die with it: a show cut short this way must not leave the stick switched off.
    if (_showing) EndOfShow(_lastSettings ? &*_lastSettings : nullptr);
}

void CameraStatesController::OnDestroy() {
    ForgetShowTarget();
}

// Apply follows each change, so a blend time meant for a switch has to be set before the
// parameter.
void CameraStatesController::SetParameter(const char* name, bool value) {
    if (auto* a = _animator.Get()) a->SetBool(name, value);
    if (auto* s = _stateDrivenCamera.Get()) s->Apply();
}

bool CameraStatesController::Parameter(const char* name) const {
    const auto* a = _animator.Get();
    return a && a->GetBool(name);
}

// The order is the priority: during a show Ride may stay set, and the view returns to the ride
// camera once both show bools are cleared.
std::string_view CameraStatesController::ActiveState() const {
    if (Parameter(SecondTutorialCameraActive)) return "SecondTargetShow";
    if (Parameter(TutorialCameraActive)) return "TargetShow";
    if (Parameter(Ride)) return "Ride";
    return "Follow";
}

void CameraStatesController::ActivateRideCamera() {
    SetParameter(Ride, true);
}
void CameraStatesController::DeActivateRideCamera() {
    SetParameter(Ride, false);
}

void CameraStatesController::StopPending() {
    StopRoutine(_backFlight);
    StopRoutine(_endOfShow);
}

// Unsubscribes before the reference is dropped, because the token belongs to that target's event.
void CameraStatesController::ForgetShowTarget() {
    if (auto* t = _showGameTarget.Get()) t->Stopped.Unsubscribe(_showStopped);
    _showStopped = {};
    _showGameTarget.Reset();
}

void CameraStatesController::OnTargetActivated(GameTarget& target, bool withCamera, bool) {
    if (!withCamera) return;
    // Drops a delayed show that has not started yet as well as both timers of a running one, so an
    // older show cannot end the new one.
    StopAllRoutines();
    _backFlight = {};
    _endOfShow = {};
    const CameraSettings* row = _allCamerasSettings->GetSettings(target.TargetType());
    if (!row) {
        engine::Log::Error(
            fmt::format("camera: no camera settings for target {}", ToString(target.TargetType())));
        return;
    }
    // Without a delay the show starts inside the activation event itself, with no routine in
    // between.
    if (row->Delay == 0.0f) {
        ShowTarget(target, *row);
        return;
    }
    // The target may be gone when the delay ends, so the call holds a Ref and tests it. The row is
    // copied so that the call does not depend on the settings list.
    engine::Ref<GameTarget> ref(target);
    const CameraSettings copy = *row;
    StartRoutine(_coroutines->CallWithDelay(
        [this, ref, copy] {
            if (auto* t = ref.Get()) ShowTarget(*t, copy);
        },
        row->Delay));
}

void CameraStatesController::ShowTarget(GameTarget& target, const CameraSettings& row) {
    engine::Transform* cameraTarget = target.CameraTarget();
    if (!cameraTarget) cameraTarget = &target.GetTransform();
    target.StartShowing();
    Show(*cameraTarget, row);
    _lastGameTarget.Reset(&target);
    // There is one token for one target, so the previous subscription must go before a new one is
    // stored.
    ForgetShowTarget();
    // The timers set by Show keep running for such a target too; the event can only bring the end
    // forward.
    if (auto* show = dynamic_cast<ShowGameTarget*>(&target); show && show->StopByEvent) {
        _showGameTarget.Reset(show);
        _showStopped = show->Stopped.Subscribe([this](ShowGameTarget& t) { OnShowStopped(t); });
    }
}

void CameraStatesController::OnCalled(GameTargetType type, engine::Transform& cameraTarget) {
    const CameraSettings* row = _allCamerasSettings->GetSettings(type);
    if (!row) {
        engine::Log::Error(fmt::format("camera: no camera settings for caller {}", ToString(type)));
        return;
    }
    Show(cameraTarget, *row);
}

void CameraStatesController::Show(engine::Transform& cameraTarget, const CameraSettings& row) {
    StopPending();
    // The show camera that is not live takes the new show, so a show that interrupts another flies from
    // one show camera to the other instead of cutting.
    engine::VirtualCamera* camera = _tutorialCamera.Get();
    // Three shows that interrupt one another go like this: the first sets the first bool, the
    // second adds the second bool and uses the second camera, and the third clears the second bool
    // and uses the first camera again, whose bool is still set.
    const char* parameter = TutorialCameraActive;
    if (Parameter(TutorialCameraActive) && !Parameter(SecondTutorialCameraActive)) {
        camera = _secondTutorialCamera.Get();
        parameter = SecondTutorialCameraActive;
    } else if (Parameter(SecondTutorialCameraActive)) {
        SetParameter(SecondTutorialCameraActive, false);
    }
    if (auto* s = _stateDrivenCamera.Get()) s->SetDefaultBlend(row.TransitionToDuration);
    if (camera) {
        camera->FollowOffset = row.FollowOffset;
        camera->AimOffset = row.AimOffset;
        camera->Follow.Reset(&cameraTarget);
        camera->LookAt.Reset(&cameraTarget);
    }
    if (_input) _input->Disable();
    _showing = true;
    SetParameter(parameter, true);
    _lastSettings = row;
    // With the default 2 s on the target and 1 s of transition, the flight back starts at 2 s and
    // the input returns at 3 s, when that flight has had its blend time.
    _backFlight = StartRoutine(_coroutines->CallWithDelay(
        [this] {
            // The handle is cleared first, so a later StopPending does not act on a routine that
            // has already run.
            _backFlight = {};
            BackFlight();
        },
        row.ShowTargetDuration));
    const CameraSettings copy = row;
    _endOfShow = StartRoutine(_coroutines->CallWithDelay(
        [this, copy] {
            _endOfShow = {};
            EndOfShow(&copy);
        },
        row.ShowTargetDuration + row.TransitionToDuration));
}

void CameraStatesController::BackFlight() {
    if (auto* t = _lastGameTarget.Get()) t->StopShowing();
    // With both bools set, clearing the second one first would ask for the first show camera for a
    // moment on the way back.
    SetParameter(TutorialCameraActive, false);
    SetParameter(SecondTutorialCameraActive, false);
}

// The blend set here serves the switches that come after, such as to the ride camera, until the
// next show sets its own.
void CameraStatesController::EndOfShow(const CameraSettings* row) {
    if (row)
        if (auto* s = _stateDrivenCamera.Get()) s->SetDefaultBlend(row->TransitionFromDuration);
    _showing = false;
    if (_input) _input->Enable();
}

void CameraStatesController::OnShowStopped(ShowGameTarget& target) {
    if (&target == _showGameTarget.Get())
        ForgetShowTarget();
    else
        target.Stopped.Unsubscribe(_showStopped);
    StopPending();
    // EndOfShow runs before BackFlight here, the reverse of the timed order, so the early flight
    // back uses TransitionFromDuration. The input returns at once instead of after the flight.
    EndOfShow(_lastSettings ? &*_lastSettings : nullptr);
    BackFlight();
}

} // namespace game
