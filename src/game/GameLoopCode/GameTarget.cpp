#include "game/GameLoopCode/GameTarget.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/GameLoopCode/Pointer.h"

namespace game {

void GameTarget::Awake() {
    ZOO_ASSERT(_gameLoop != nullptr, "a game target needs the game loop");
    _camera = engine::Camera::Main(GetWorld());
}

void GameTarget::OnEnable() {
    _newTargetSet =
        _gameLoop->NewTargetSet.Subscribe([this](GameTargetType type) { CheckForTargetState(type); });
}

void GameTarget::OnDisable() {
    // Stays active if it was: a disabled target only stops listening.
    _gameLoop->NewTargetSet.Unsubscribe(_newTargetSet);
}

void GameTarget::Start() {
    CheckForTargetState(_gameLoop->CurrentTargetType);
}

void GameTarget::Update() {
    if (!_withPointer) return;
    // An inactive target nobody listens to has nothing to tell: a grown park has dozens of them.
    if (!_active && BecomeVisible.SubscriberCount() == 0 && BecomeInvisible.SubscriberCount() == 0) {
        _stale = true;
        return;
    }
    TrackVisibility();
}

bool GameTarget::IsVisible() const {
    if (_stale) {
        if (std::optional<bool> now = LookAtPointer()) _lastValue = now;
        _stale = false;
    }
    return _lastValue.value_or(false);
}

void GameTarget::SetTargetType(GameTargetType type) {
    _targetType = type;
    CheckForTargetState(_gameLoop->CurrentTargetType);
}

void GameTarget::CheckForTargetState(GameTargetType type) {
    if (type != GameTargetType::None && type == _targetType) ActivateTarget();
}

void GameTarget::ActivateTarget() {
    _active = true;
    if (_withPointer) _pointer->Show();
    CheckAchievePossibility();
    _gameLoop->ActivateTarget(*this, _withCamera, _withPointer);
}

void GameTarget::CheckAchievePossibility() {
    _canBeAchieved = true;
}

void GameTarget::SetNextTarget() {
    if (_active) {
        _active = false;
        if (_withPointer) _pointer->Hide();
        _gameLoop->SetNextTarget();
    } else if (_gameLoop->IsBeforehandPassable(_targetType)) {
        _gameLoop->SetTargetPassed(_targetType);
    }
}

engine::Vector3 GameTarget::PointedPosition() const {
    const Pointer* pointer = _pointer.Get();
    if (!pointer) return GetTransform().Position();
    return (pointer->Arrow ? pointer->Arrow.Get() : &pointer->GetTransform())->Position();
}

std::optional<bool> GameTarget::LookAtPointer() const {
    // The main camera may be made after the targets (or replaced); look again while there is none.
    if (!_camera) _camera = engine::Camera::Main(GetWorld());
    const engine::Camera* camera = _camera.Get();
    const Pointer* pointer = _pointer.Get();
    if (!camera || !pointer) return std::nullopt;
    const engine::Transform* arrow = pointer->Arrow ? pointer->Arrow.Get() : &pointer->GetTransform();
    return engine::Camera::IsInsideViewport(camera->WorldToViewportPoint(arrow->Position()));
}

void GameTarget::TrackVisibility() {
    // Back from untracked frames: the state of now is the one changes are told against.
    if (_stale) {
        if (std::optional<bool> now = LookAtPointer()) _lastValue = now;
        _stale = false;
    }
    const std::optional<bool> now = LookAtPointer();
    if (!now) return;
    const bool visible = *now;
    if (visible && (!_lastValue || !*_lastValue)) BecomeVisible.Raise();
    if (!visible && (!_lastValue || *_lastValue)) BecomeInvisible.Raise();
    _lastValue = visible;
}

} // namespace game
