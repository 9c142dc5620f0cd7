#pragma once

#include "engine/core/Math.h"

#include <functional>

namespace engine {
class SceneObject;
class Transform;
class World;
} // namespace engine

namespace game {

/// Something solid is built where people stand: a room's fence, a wing's pillars. Every walking body
/// (the keeper's controller, each navigation agent) whose body reaches into the box is put down on a mat
/// outside it, the first in the middle and the next ones side by side along `across`, so nobody is
/// walled in or left standing inside a wall.
struct WalkersOut {
    /// The box is `halfSize` round `center`, both in `frame`'s local space; only its ground plan counts.
    /// `keep` leaves a walker where it is (the room's own animals). Returns how many were moved.
    static int Move(engine::World& world, const engine::Transform& frame, const engine::Vector3& center,
                    const engine::Vector3& halfSize, const engine::Vector3& mat,
                    const engine::Vector3& across,
                    const std::function<bool(const engine::SceneObject&)>& keep = {});
};

} // namespace game
