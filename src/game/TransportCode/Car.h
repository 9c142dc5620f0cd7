#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Types/GameTargetType.h"

namespace engine {
class ISaveStore;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class CameraCaller;
class CarCaller;
class CarWatcherAISpawner;
class CoroutineService;
struct CarSettings;

/// The visitors' car: called from its button it drives in from out of sight to its stop, lets its
/// passengers out, waits, and drives off to vanish. Its first arrival in a game is shown by the camera.
class Car : public engine::Component {
public:
    static constexpr const char* SaveKey = "show_car";

    enum class State { Away, DrivingToStop, Stopped, DrivingOff };

    /// Set up by the park before the object wakes.
    struct References {
        GameTargetType TargetType = GameTargetType::ShowBus; ///< the camera row of its first showing
        engine::Transform* CameraTarget = nullptr;
        CarWatcherAISpawner* WatcherAISpawner = nullptr;
        engine::Transform* SpawnPoint = nullptr;
        engine::Transform* StopPoint = nullptr;
        engine::Transform* FinishPoint = nullptr;
        engine::SceneObject* Model = nullptr;
        const CarSettings* Settings = nullptr; ///< shared assets that outlive the car
        CameraCaller* Camera = nullptr;
        CarCaller* Caller = nullptr;
        engine::ISaveStore* Store = nullptr;
    };
    void SetReferences(const References& references);

    State GetState() const { return _state; }
    static const char* ToString(State state);

    /// Raised on arrival at the stop, before the passengers step out.
    engine::Event<> Arrived;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnCalled();
    void OnArrived();
    void DriveOff();
    void Face(const engine::Vector3& toward);

    GameTargetType _gameTargetType = GameTargetType::ShowBus;
    engine::Ref<engine::Transform> _cameraTarget;
    engine::Ref<CarWatcherAISpawner> _watcherAISpawner;
    engine::Ref<engine::Transform> _spawnPoint, _stopPoint, _finishPoint;
    engine::Ref<engine::SceneObject> _model;
    const CarSettings* _settings = nullptr;
    CameraCaller* _cameraCaller = nullptr;
    CarCaller* _carCaller = nullptr;
    engine::ISaveStore* _store = nullptr;

    engine::Ref<CoroutineService> _coroutines;
    State _state = State::Away;
    engine::RoutineHandle _wait;
    engine::EventToken _called;
};

} // namespace game
