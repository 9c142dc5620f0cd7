/*
 * Runs the car's round trip as a chain of callbacks: a call starts the drive in, the end of that
 * tween starts the stop, a delayed routine ends the stop, and the end of the second tween hides
 * the model. _state follows each step. A new call cuts a running trip short and starts again from
 * the spawn point. OnCalled is where _settings is tested, so the later steps rely on being reached
 * through it.
 */
#include "game/TransportCode/Car.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/ISaveStore.h"
#include "engine/tween/Tween.h"
#include "game/Cameras/CameraCaller.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/ServiceLocator.h"
#include "game/TransportCode/CarCaller.h"
#include "game/TransportCode/CarSettings.h"
#include "game/TransportCode/CarWatcherAISpawner.h"

namespace game {

void Car::SetReferences(const References& r) {
    _gameTargetType = r.TargetType;
    _cameraTarget = r.CameraTarget;
    _watcherAISpawner = r.WatcherAISpawner;
    _spawnPoint = r.SpawnPoint;
    _stopPoint = r.StopPoint;
    _finishPoint = r.FinishPoint;
    _model = r.Model;
    _settings = r.Settings;
    _cameraCaller = r.Camera;
    _carCaller = r.Caller;
    _store = r.Store;
}

const char* Car::ToString(State state) {
    switch (state) {
    case State::Away:
        return "away";
    case State::DrivingToStop:
        return "drivingToStop";
    case State::Stopped:
        return "stopped";
    case State::DrivingOff:
        return "drivingOff";
    }
    return "away";
}

void Car::Awake() {
    _coroutines = ServiceLocator::Get<CoroutineService>();
}

void Car::OnEnable() {
    if (_carCaller) _called = _carCaller->Called.Subscribe([this] { OnCalled(); });
}

void Car::OnDisable() {
    if (_carCaller) _carCaller->Called.Unsubscribe(_called);
}

void Car::OnDestroy() {
    // The move callbacks capture this, so a tween must not outlive the car.
    engine::Tweens::Kill(GetTransform());
}

void Car::Face(const engine::Vector3& toward) {
    engine::Vector3 d = toward - GetTransform().Position();
    d.y = 0;
    // Height is ignored, so the car stays level. Within about 0.001 units of the target there is
    // no usable direction, and the old facing stays.
    if (d.x * d.x + d.z * d.z > 1e-6f) GetTransform().SetForward(d);
}

void Car::OnCalled() {
    // The saved key limits the camera showing to the first call; without a store the camera is not
    // called.
    if (_store && !_store->Exists(SaveKey)) {
        if (_cameraCaller && _cameraTarget) _cameraCaller->CallCamera(_gameTargetType, *_cameraTarget);
        _store->Save(SaveKey, true);
    }
    if (!_settings || !_spawnPoint || !_stopPoint) return;
    // Both must end before the restart: an old tween would compete for the position, and an old
    // wait would send the car off in the middle of its drive in.
    engine::Tweens::Kill(GetTransform());
    StopRoutine(_wait);
    GetTransform().SetPosition(_spawnPoint->Position());
    Face(_stopPoint->Position());
    if (auto* m = _model.Get()) m->SetActive(true);
    _state = State::DrivingToStop;
    engine::Tweens::Move(GetTransform(), _stopPoint->Position(), _settings->MoveSettingsToStopPoint.Duration)
        .SetEase(_settings->MoveSettingsToStopPoint.Ease)
        .OnComplete([this] { OnArrived(); });
}

void Car::OnArrived() {
    _state = State::Stopped;
    Arrived.Raise();
    if (auto* spawner = _watcherAISpawner.Get()) spawner->Spawn();
    if (!_coroutines) return;
    _wait = StartRoutine(_coroutines->CallWithDelay(
        [this] {
            _wait = {};
            DriveOff();
        },
        _settings->StopDuration));
}

void Car::DriveOff() {
    // Without a finish point the car remains Stopped and in view until the next call.
    if (!_finishPoint) return;
    _state = State::DrivingOff;
    Face(_finishPoint->Position());
    engine::Tweens::Move(GetTransform(), _finishPoint->Position(),
                         _settings->MoveSettingsToFinishPoint.Duration)
        .SetEase(_settings->MoveSettingsToFinishPoint.Ease)
        .OnComplete([this] {
            if (auto* m = _model.Get()) m->SetActive(false);
            _state = State::Away;
        });
}

} // namespace game
