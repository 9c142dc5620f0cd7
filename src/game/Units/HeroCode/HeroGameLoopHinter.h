#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class GameLoop;
class GameTarget;
class ImagesVisibilityController;

/// An arrow round the keeper's feet that turns toward the current target while the target is off screen
/// (and fades out while it is on screen, or while it cannot be achieved yet).
class HeroGameLoopHinter : public engine::Component {
public:
    void Setup(engine::Transform& arrow, ImagesVisibilityController& arrowVisibility, GameLoop& loop);

    GameTarget* Target() const { return _gameTarget.Get(); }
    /// Whether the arrow is meant to be seen (it fades toward this).
    bool ArrowShown() const { return _shown; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    void OnTargetActivated(GameTarget* target, bool withPointer);
    void Reset();
    void Show();
    void Hide(bool smooth = true);
    void StopVisibilityEvents();

    engine::Ref<engine::Transform> _arrow;
    engine::Ref<ImagesVisibilityController> _arrowVisibilityController;
    GameLoop* _gameLoop = nullptr;
    engine::Ref<GameTarget> _gameTarget;
    std::vector<std::pair<engine::Ref<GameTarget>, engine::EventToken>> _unsubscribeTargets;
    engine::EventToken _visible, _invisible, _activated, _finished;
    bool _shown = false;
};

} // namespace game
