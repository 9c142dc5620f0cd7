#include "bot/CleaningActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Cleaning/CleaningTools.h"
#include "game/Cleaning/Garbage.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/HeroCode/HeroCleaner.h"
#include "game/Units/HeroCode/HeroLeader.h"

#include <glm/geometric.hpp>

namespace bot {

namespace {
constexpr float kScore = 15.0f;
// With the tool in hand the round is finished first: it is short, and the hands are wanted back.
constexpr float kRoundScore = 65.0f;
} // namespace

std::optional<Intent> CleaningActivity::Propose(const View& view) {
    auto& scenes = view.World.Scenes();
    const game::HeroCleaner* cleaner = scenes.FindFirstActive<game::HeroCleaner>();
    const game::CleaningTools* stand = scenes.FindFirstActive<game::CleaningTools>();
    const game::Hero* hero = scenes.FindFirstActive<game::Hero>();
    if (!cleaner || !stand || !hero) return std::nullopt;
    if (cleaner->Cleaning()) return Intent::HoldStill(kRoundScore, "clean the garbage");

    const game::Garbage* nearest = nullptr;
    float best = 0;
    for (const game::Garbage* g : scenes.FindAll<game::Garbage>()) {
        if (g->Removed()) continue;
        const float d = FlatDistance(view.Hero, g->GetTransform().Position());
        if (!nearest || d < best) {
            nearest = g;
            best = d;
        }
    }
    const engine::Vector3 standAt = stand->GetTransform().Position();
    if (cleaner->HasTool()) {
        if (nearest)
            return Intent::WalkTo(kRoundScore, "walk to the garbage", nearest->GetTransform().Position());
        // Clean grounds: the tool goes back, so the hands are free for animals.
        if (FlatDistance(view.Hero, standAt) < 0.6f)
            return Intent::HoldStill(kRoundScore, "hang the tool back");
        return Intent::WalkTo(kRoundScore, "take the tool back", standAt);
    }
    if (!nearest || !stand->HasTool || hero->Equipment != game::HeroEquipment::Nothing) return std::nullopt;
    // Animals in tow are settled first: on the way to the stand the line could cross a release pad.
    if (const game::HeroLeader* leader = scenes.FindFirstActive<game::HeroLeader>();
        leader && leader->Count() > 0)
        return std::nullopt;
    // With the target queue done there is nothing left to earn for: the grounds are cleaned first.
    const bool queueDone = view.Loop && view.Loop->CurrentTargetType == game::GameTargetType::None;
    const float score = queueDone ? kRoundScore : kScore;
    if (FlatDistance(view.Hero, standAt) < 0.6f) return Intent::HoldStill(score, "take the cleaning tool");
    return Intent::WalkTo(score, "fetch the cleaning tool", standAt);
}

} // namespace bot
