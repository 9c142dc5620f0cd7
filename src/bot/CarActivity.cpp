/*
 * Proposes going to the car's call button and standing on it while the button is offered. An
 * active ShowBus step lifts the score from 32 to 100. Nothing is remembered between frames and no
 * tap is sent: standing there is the whole action.
 */
#include "bot/CarActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/GameLoopCode/GameTargets/ShowGameTarget.h"
#include "game/TransportCode/CarCallBtn.h"

#include <glm/geometric.hpp>

namespace bot {

std::optional<Intent> CarActivity::Propose(const View& view) {
    auto& scenes = view.World.Scenes();
    const game::CarCallBtn* button = scenes.FindFirstActive<game::CarCallBtn>();
    if (!button || !button->Offered()) return std::nullopt;
    float score = SideScore;
    for (const game::ShowGameTarget* step : scenes.FindAll<game::ShowGameTarget>())
        if (step->TargetType() == game::GameTargetType::ShowBus && step->IsActive()) score = 100.0f;
    const engine::Vector3 at = button->GetTransform().Position();
    // Height is left out, so a button above or below the keeper's position still counts as
    // reached.
    if (glm::length(engine::Vector2(view.Hero.x - at.x, view.Hero.z - at.z)) < 0.5f)
        return Intent::HoldStill(score, "call the car");
    return Intent::WalkTo(score, "walk to the car's button", at);
}

} // namespace bot
