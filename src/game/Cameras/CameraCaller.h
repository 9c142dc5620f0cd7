#pragma once

#include "engine/core/Event.h"
#include "game/Types/GameTargetType.h"

namespace engine {
class Transform;
}

namespace game {

/// Asks the camera states for a show of something that is not the current target (the car on its first
/// arrival), with the camera row of `type`. One shared instance per run.
class CameraCaller {
public:
    engine::Event<GameTargetType, engine::Transform&> Called;
    void CallCamera(GameTargetType type, engine::Transform& cameraTarget) {
        Called.Raise(type, cameraTarget);
    }
};

} // namespace game
