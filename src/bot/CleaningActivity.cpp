#include "bot/CleaningActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Cleaning/CleaningTools.h"
#include "game/Cleaning/Garbage.h"
#include "game/Units/HeroCode/Hero.h"
#include "game/Units/HeroCode/HeroCleaner.h"

#include <glm/geometric.hpp>

namespace bot {

namespace {
constexpr float kScore = 15.0f;
float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}
} // namespace

std::optional<Intent> CleaningActivity::Propose(const View& view) {
    auto& scenes = view.World.Scenes();
    const game::HeroCleaner* cleaner = scenes.FindFirstActive<game::HeroCleaner>();
    const game::CleaningTools* stand = scenes.FindFirstActive<game::CleaningTools>();
    const game::Hero* hero = scenes.FindFirstActive<game::Hero>();
    if (!cleaner || !stand || !hero) return std::nullopt;
    if (cleaner->Cleaning()) return Intent::HoldStill(kScore, "clean the garbage");

    const game::Garbage* nearest = nullptr;
    float best = 0;
    for (const game::Garbage* g : scenes.FindAll<game::Garbage>()) {
        if (g->Removed()) continue;
        const float d = Flat(view.Hero, g->GetTransform().Position());
        if (!nearest || d < best) {
            nearest = g;
            best = d;
        }
    }
    const engine::Vector3 standAt = stand->GetTransform().Position();
    if (cleaner->HasTool()) {
        if (nearest) return Intent::WalkTo(kScore, "walk to the garbage", nearest->GetTransform().Position());
        // Clean grounds: the tool goes back, so the hands are free for animals.
        if (Flat(view.Hero, standAt) < 0.6f) return Intent::HoldStill(kScore - 3.0f, "hang the tool back");
        return Intent::WalkTo(kScore - 3.0f, "take the tool back", standAt);
    }
    if (!nearest || !stand->HasTool || hero->Equipment != game::HeroEquipment::Nothing) return std::nullopt;
    if (Flat(view.Hero, standAt) < 0.6f) return Intent::HoldStill(kScore, "take the cleaning tool");
    return Intent::WalkTo(kScore, "fetch the cleaning tool", standAt);
}

} // namespace bot
