#pragma once

#include "engine/core/Component.h"

namespace game {

class GameLoop;

/// Repairs loop positions that cannot be resumed as saved, when a park scene starts: a half-done first
/// settling goes back to the target before it.
class GameLoopCorrector : public engine::Component {
public:
    void Awake() override;

    GameLoop* _gameLoop = nullptr;
};

} // namespace game
