#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/Cameras/CameraSettings.h"
#include "game/Units/HeroCode/IRideCamera.h"

#include <optional>
#include <string_view>

namespace engine {
class Animator;
class StateDrivenCamera;
class Transform;
class VirtualCamera;
} // namespace engine

namespace game {

class CameraCaller;
class CoroutineService;
class GameLoop;
class GameTarget;
class InputService;
class ShowGameTarget;

/// The view of the park: it follows the keeper, flies to each target that asks for the camera, holds it
/// and flies back (the keeper's stick is off meanwhile), and follows the keeper from further back while he
/// rides. The cameras are picked by bool parameters of an animator through a state-driven camera.
class CameraStatesController : public engine::Component, public IRideCamera {
public:
    static constexpr const char* TutorialCameraActive = "TutorialCameraActive";
    static constexpr const char* SecondTutorialCameraActive = "SecondTutorialCameraActive";
    static constexpr const char* Ride = "Ride";

    /// Set up by the park before the object wakes.
    struct References {
        engine::Animator* Animator = nullptr;
        engine::StateDrivenCamera* StateDrivenCamera = nullptr;
        engine::VirtualCamera* MainCamera = nullptr;
        engine::VirtualCamera* TutorialCamera = nullptr;
        engine::VirtualCamera* SecondTutorialCamera = nullptr;
        GameLoop* Loop = nullptr;
        CameraCaller* Caller = nullptr;
        const AllCamerasSettings* Settings = nullptr;
    };
    void SetReferences(const References& references);

    void ActivateRideCamera() override;
    void DeActivateRideCamera() override;

    /// Whether a show holds the keeper's stick (from the start of a flight to the end of the show).
    bool Showing() const { return _showing; }
    /// "Follow", "TargetShow", "SecondTargetShow" or "Ride": what the parameters ask the rig for.
    std::string_view ActiveState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTargetActivated(GameTarget& target, bool withCamera, bool withPointer);
    void OnCalled(GameTargetType type, engine::Transform& cameraTarget);
    void ShowTarget(GameTarget& target, const CameraSettings& row);
    /// Flies the next show camera to `cameraTarget` and schedules the way back.
    void Show(engine::Transform& cameraTarget, const CameraSettings& row);
    void BackFlight();
    void EndOfShow(const CameraSettings* row);
    void OnShowStopped(ShowGameTarget& target);
    void StopPending();
    void ForgetShowTarget();
    void SetParameter(const char* name, bool value);
    bool Parameter(const char* name) const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::StateDrivenCamera> _stateDrivenCamera;
    engine::Ref<engine::VirtualCamera> _mainCamera;
    engine::Ref<engine::VirtualCamera> _tutorialCamera;
    engine::Ref<engine::VirtualCamera> _secondTutorialCamera;
    GameLoop* _gameLoop = nullptr;
    CameraCaller* _caller = nullptr;
    const AllCamerasSettings* _allCamerasSettings = nullptr;

    engine::Ref<CoroutineService> _coroutines;
    engine::Ref<InputService> _input;
    engine::RoutineHandle _backFlight;
    engine::RoutineHandle _endOfShow;
    std::optional<CameraSettings> _lastSettings;
    engine::Ref<GameTarget> _lastGameTarget;
    engine::Ref<ShowGameTarget> _showGameTarget;
    engine::EventToken _showStopped;
    engine::EventToken _targetActivated;
    engine::EventToken _called;
    bool _showing = false;
};

} // namespace game
