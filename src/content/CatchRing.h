#pragma once

#include "engine/ui/Color.h"
#include "game/Units/UnitCatcher.h"

namespace engine {
class SceneObject;
class SphereCollider;
class Transform;
class World;
} // namespace engine

namespace game {
class RotationEffectPlayer;
class TriggerListener;
} // namespace game

namespace content {

/// How a unit's catch ring looks: the keeper's and the catcher workers' differ only in these.
struct CatchRingLook {
    float Radius = 1.0f;
    float Lift = 0.05f;  ///< the ring's height over the ground
    float Inner = 0.88f; ///< its inner edge, as a share of its radius
    engine::Color Color{1, 1, 1, 1};
    int Dashes = 0; ///< white dashes on the ring, which make its spin visible
};

/// A catch ring: a trigger disc around the unit and a spinning ring on the ground while it can catch.
struct CatchRing {
    engine::SceneObject* Ring = nullptr;
    engine::SphereCollider* Collider = nullptr;
    game::TriggerListener* Listener = nullptr;
    engine::SceneObject* Model = nullptr;
    game::RotationEffectPlayer* Spin = nullptr;

    /// The catcher's zone, its collider, its model and its spin.
    void Fill(game::UnitCatcher::References& refs) const;
};

/// Builds the ring as a child of `unit`.
CatchRing BuildCatchRing(engine::World& w, engine::Transform& unit, const CatchRingLook& look);

} // namespace content
