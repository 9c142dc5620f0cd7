#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/GameLoopCode/Pointer.h"
#include "game/Types/GameTargetType.h"

#include <optional>

namespace engine {
class Camera;
}

namespace game {

class GameLoop;

/// Sits on whatever the player has to act on for one target of the game loop. When the loop makes its
/// type current it becomes active: it shows its pointer, works out whether it can be achieved now and
/// asks the loop to announce it (camera flight, the keeper's hint). Subclasses report the achievement
/// through SetNextTarget. The pointer's on-screen state is tracked every frame while the target is active or
/// someone listens for its changes; otherwise (most targets of a grown park) it is worked out when asked.
class GameTarget : public engine::Component {
public:
    // Set up by the template before the object wakes.
    void SetGameLoop(GameLoop& loop) { _gameLoop = &loop; }
    void SetPointer(Pointer* pointer) { _pointer = pointer; }
    void SetWithCamera(bool withCamera) { _withCamera = withCamera; }
    void SetWithPointer(bool withPointer) { _withPointer = withPointer; }
    void SetCameraTarget(engine::Transform* cameraTarget) { _cameraTarget = cameraTarget; }
    /// The type the target is authored with; checked against the loop on its first frame.
    void SetAuthoredTargetType(GameTargetType type) { _targetType = type; }

    GameTargetType TargetType() const { return _targetType; }
    /// What the camera follows and looks at while it shows this target.
    engine::Transform* CameraTarget() const { return _cameraTarget.Get(); }
    /// Whether the player can achieve the target now.
    bool CanBeAchieved() const { return _canBeAchieved; }
    bool IsActive() const { return _active; }
    /// Whether the pointer's arrow was on screen at the last check (false before the first); a target that
    /// was not tracked looks now.
    bool IsVisible() const;
    bool WithCamera() const { return _withCamera; }
    /// Where the target is pointed at: its pointer's arrow, or the target itself without a pointer.
    engine::Vector3 PointedPosition() const;
    bool WithPointer() const { return _withPointer; }

    /// Sets the type, then checks it against the loop's current target (a current type activates at once).
    virtual void SetTargetType(GameTargetType type);

    /// Called by the camera states when they start and stop showing this target.
    virtual void StartShowing() {}
    virtual void StopShowing() {}

    /// Raised by money-bound targets when CanBeAchieved turns from false to true (target, withCamera,
    /// withPointer); the base class never raises it.
    engine::Event<GameTarget&, bool, bool> AchieveBecamePossible;
    engine::Event<> BecomeVisible;   ///< the pointer came on screen
    engine::Event<> BecomeInvisible; ///< the pointer left the screen

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

protected:
    virtual void CheckForTargetState(GameTargetType type);
    virtual void ActivateTarget();
    virtual void CheckAchievePossibility();
    /// Reports the target achieved: passes it when active, strikes it from the queue early when the loop
    /// allows that, and otherwise forgets it.
    void SetNextTarget();

    GameLoop& Loop() const { return *_gameLoop; }
    Pointer* PointerOf() const { return _pointer.Get(); }
    void SetActiveFlag(bool active) { _active = active; }
    void SetCanBeAchieved(bool value) { _canBeAchieved = value; }
    void AssignTargetType(GameTargetType type) { _targetType = type; }

private:
    void TrackVisibility();
    /// The arrow's on-screen state now; none without a camera or a pointer.
    std::optional<bool> LookAtPointer() const;

    GameTargetType _targetType = GameTargetType::None;
    engine::Ref<engine::Transform> _cameraTarget;
    bool _withCamera = false;
    bool _withPointer = true;
    engine::Ref<Pointer> _pointer;
    GameLoop* _gameLoop = nullptr;
    bool _canBeAchieved = false;
    bool _active = false;
    mutable std::optional<bool> _lastValue;
    /// Frames went by untracked: _lastValue may be old, and is looked at again before it is used.
    mutable bool _stale = false;
    mutable engine::Ref<engine::Camera> _camera;
    engine::EventToken _newTargetSet;
};

} // namespace game
