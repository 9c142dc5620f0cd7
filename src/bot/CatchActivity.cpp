#include "bot/CatchActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/WildAnimal.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Units/HeroCode/HeroCatcher.h"
#include "game/Units/HeroCode/HeroLeader.h"

#include <algorithm>
#include <limits>
#include <string>

namespace bot {

namespace {
constexpr float kCatchTargetScore = 100.0f;
constexpr float kCatchScore = 60.0f;

// Whether some room that takes this kind has a place left once the line behind the keeper is settled
// (a full room, such as a watching room nobody buys from, needs no more of its kind).
bool HasRoomFor(const engine::SceneManager& scenes, const game::HeroLeader& leader, game::AnimalType type) {
    for (const game::AnimalRoom* room : scenes.FindAll<game::AnimalRoom>()) {
        const auto& kinds = room->SettleAnimalTypes;
        if (!room->Scaler || std::find(kinds.begin(), kinds.end(), type) == kinds.end()) continue;
        int led = 0;
        for (const game::Animal* a : leader.Animals())
            led += a && std::find(kinds.begin(), kinds.end(), a->Type) != kinds.end();
        if (room->Scaler->Size - room->Count() > led) return true;
    }
    return false;
}
} // namespace

std::optional<Intent> CatchActivity::Propose(const View& view) {
    engine::SceneManager& scenes = view.World.Scenes();
    const game::HeroLeader* leader = scenes.FindFirstActive<game::HeroLeader>();
    const game::HeroCatcher* catcher = scenes.FindFirstActive<game::HeroCatcher>();
    if (!leader || !catcher || leader->RemainingSpace() <= 0) return std::nullopt;
    const bool catchTarget = view.Loop && view.Loop->CurrentTargetType == game::GameTargetType::CatchAnimal;
    const float score = catchTarget ? kCatchTargetScore : kCatchScore;
    // Animals are caught to be settled: once the line holds what the rooms have space for, stop.
    if (!catchTarget) {
        int space = 0;
        for (const game::AnimalRoom* room : scenes.FindAll<game::AnimalRoom>())
            if (room->Scaler) space += std::max(0, room->Scaler->Size - room->Count());
        if (leader->Count() >= space) return std::nullopt;
    }

    // A catch in progress: stay on the animal (it runs from the keeper) so it stays inside the ring.
    for (const game::WildAnimal* a : catcher->CaughtAnimals()) {
        if (a->IsCaught()) continue;
        return Intent::WalkTo(score, "catch " + std::string(game::ToString(a->Type)), a->GetTransform().Position());
    }

    if (game::WildAnimal* kept = _target.Get())
        if (const game::WildAnimalsMonitor* monitor = kept->Monitor();
            monitor && monitor->IsCatchable(*kept) && (catchTarget || HasRoomFor(scenes, *leader, kept->Type)))
            return Intent::WalkTo(score, "catch " + std::string(game::ToString(kept->Type)),
                                  kept->GetTransform().Position());
    _target = nullptr;

    game::WildAnimal* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const game::WildAnimalsMonitor* monitor : scenes.FindAll<game::WildAnimalsMonitor>()) {
        game::WildAnimal* a = monitor->GetClosestAnimal(view.Hero);
        if (!a || (!catchTarget && !HasRoomFor(scenes, *leader, a->Type))) continue;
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
