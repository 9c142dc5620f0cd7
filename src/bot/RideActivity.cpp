/*
 * Proposes mounting the ride when a long way to the current target lies ahead. It looks first at
 * the state of the stand and the hero, then at the distances, and ends in either a walk to the
 * stand or holding still on it.
 */
#include "bot/RideActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/GameLoopCode/GameTarget.h"
#include "game/TransportCode/Transport.h"
#include "game/Units/HeroCode/HeroMovement.h"

#include <glm/geometric.hpp>

namespace bot {

std::optional<Intent> RideActivity::Propose(const View& view) {
    auto& scenes = view.World.Scenes();
    const game::Transport* stand = scenes.FindFirstActive<game::Transport>();
    const game::HeroMovement* movement = scenes.FindFirstActive<game::HeroMovement>();
    if (!stand || !movement || movement->WithTransport() || stand->OnCooldown()) return std::nullopt;
    const engine::Vector3 at = stand->GetTransform().Position();
    const float toStand = FlatDistance(view.Hero, at);
    if (toStand > NearStand) return std::nullopt;
    // Only worth it with a long way to the current target's place ahead.
    const game::GameTarget* target = nullptr;
    for (const game::GameTarget* t : scenes.FindAll<game::GameTarget>())
        if (t->IsActive()) target = t;
    if (!target) return std::nullopt;
    const engine::Vector3 goal = target->GetTransform().Position();
    // The stand must also be at least 15 m (0.6 of 25) from the goal, or fetching the ride would
    // gain little.
    if (FlatDistance(view.Hero, goal) < LongWalk || FlatDistance(at, goal) < LongWalk * 0.6f)
        return std::nullopt;
    // An interaction under way also holds him still, even if he stands a little outside the 0.6 m.
    if (toStand < 0.6f || stand->Interacting()) return Intent::HoldStill(105.0f, "mount the ride");
    return Intent::WalkTo(105.0f, "walk to the ride stand", at);
}

} // namespace bot
