#include "bot/CatchActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/WildAnimal.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Units/HeroCode/HeroCatcher.h"
#include "game/Units/HeroCode/HeroLeader.h"

#include <limits>
#include <string>

namespace bot {

namespace {
constexpr float kCatchTargetScore = 100.0f;
constexpr float kCatchScore = 60.0f;
} // namespace

std::optional<Intent> CatchActivity::Propose(const View& view) {
    engine::SceneManager& scenes = view.World.Scenes();
    const game::HeroLeader* leader = scenes.FindFirstActive<game::HeroLeader>();
    const game::HeroCatcher* catcher = scenes.FindFirstActive<game::HeroCatcher>();
    if (!leader || !catcher || leader->RemainingSpace() <= 0) return std::nullopt;
    const float score =
        view.Loop && view.Loop->CurrentTargetType == game::GameTargetType::CatchAnimal ? kCatchTargetScore : kCatchScore;

    // A catch in progress: stay on the animal (it runs from the keeper) so it stays inside the ring.
    for (const game::WildAnimal* a : catcher->CaughtAnimals()) {
        if (a->IsCaught()) continue;
        return Intent::WalkTo(score, "catch " + std::string(game::ToString(a->Type)), a->GetTransform().Position());
    }

    if (game::WildAnimal* kept = _target.Get())
        if (const game::WildAnimalsMonitor* monitor = kept->Monitor(); monitor && monitor->IsCatchable(*kept))
            return Intent::WalkTo(score, "catch " + std::string(game::ToString(kept->Type)),
                                  kept->GetTransform().Position());
    _target = nullptr;

    game::WildAnimal* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const game::WildAnimalsMonitor* monitor : scenes.FindAll<game::WildAnimalsMonitor>()) {
        game::WildAnimal* a = monitor->GetClosestAnimal(view.Hero);
        if (!a) continue;
        const float d = engine::Distance(a->GetTransform().Position(), view.Hero);
        if (d < bestDistance) {
            best = a;
            bestDistance = d;
        }
    }
    if (!best) return std::nullopt;
    _target = best;
    return Intent::WalkTo(score, "catch " + std::string(game::ToString(best->Type)), best->GetTransform().Position());
}

} // namespace bot
