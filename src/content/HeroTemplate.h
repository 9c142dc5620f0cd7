#pragma once

#include "engine/core/Template.h"

namespace game {
struct HeroMovementSettings;
}

namespace content {

struct Model;

/// The keeper: a toy-like body built from primitives (legs, shorts, shirt, arms, head, a cap), his
/// character controller, animation, state and movement, the ride model he carries for rides (hidden on
/// foot) and the ride countdown ring over his head.
///
/// Tree: Keeper / Model (turned toward the stick) / Body (bobs and leans with the animation) / parts;
/// Keeper / Ride (hidden) / Saddle; Keeper / RideTimer (world canvas). The settings are a shared asset
/// that outlives every keeper built from the template.
/// `rideModel`: the park's mount (a toy quad bike without one). The model outlives the keeper.
engine::Template HeroTemplate(const game::HeroMovementSettings& settings, const Model* rideModel = nullptr);

} // namespace content
