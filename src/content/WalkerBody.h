#pragma once

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

namespace content {

/// The navigation agent's pace of a person walking the park.
struct WalkerPace {
    float Speed = 2.4f;
    float AngularSpeed = 540.0f; ///< degrees a second
    float Acceleration = 12.0f;
};

/// What every person walking the park (a visitor, a worker) carries on `root`: a navigation agent at
/// `pace`, a trigger capsule so that zones see him (he blocks nobody), and the unit animator with its
/// driver. Returns the animator, for the pose animator of his look.
engine::Animator& WalkerBody(engine::SceneObject& root, const WalkerPace& pace);

} // namespace content
