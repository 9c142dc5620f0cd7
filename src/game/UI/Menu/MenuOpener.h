#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Types/GameTargetType.h"

#include <vector>

namespace engine {
class Collider;
class SceneObject;
class Transform;
} // namespace engine

namespace game {

class GameLoop;
class Interactable;
class Menu;
class TriggerListener;

/// The menu spot in the world: the keeper stands on it for a moment and the upgrade menu opens. Hidden
/// until the game loop first reaches a menu target.
class MenuOpener : public engine::Component {
public:
    engine::Event<> Opened;
    engine::Event<> Closed;

    engine::Ref<engine::Transform> StayPoint;
    float _openDuration = 1.0f;
    engine::Ref<engine::SceneObject> _visual;
    engine::Ref<TriggerListener> _interactionZone;
    /// The menu's targets (hiring and upgrades): the spot shows once the loop has reached one of them.
    std::vector<GameTargetType> _menuGroup;
    GameLoop* _gameLoop = nullptr;

    bool IsOpened() const;
    bool CanInteract() const { return _canInteract; }
    game::Menu* Menu() const { return _menu.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show();
    void OnEntered(engine::Collider& other);
    void OnCanceled(engine::Collider& other);

    engine::Ref<game::Menu> _menu;
    engine::Ref<Interactable> _interactable;
    bool _isInteracting = false;
    bool _canInteract = false;
    engine::EventToken _entered, _canceled, _finished, _closed, _newTarget;
};

} // namespace game
