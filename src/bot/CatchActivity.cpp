#include "bot/CatchActivity.h"

#include "bot/KindCounts.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/WildAnimal.h"
#include "game/Animals/WildAnimalsMonitor.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Infrastructure/PlayedPark.h"
#include "game/Units/HeroCode/HeroCatcher.h"
#include "game/Units/HeroCode/HeroLeader.h"

#include <algorithm>
#include <limits>
#include <string>

namespace bot {

namespace {
constexpr float kCatchTargetScore = 100.0f;
constexpr float kCatchScore = 60.0f;
constexpr float kFinishedCatchScore = 70.0f;

// The ring only works in the meadows: an animal that has strayed out of its area is not worth chasing.
bool InItsArea(const game::WildAnimal& a) {
    const engine::Bounds& zone = a.MoveZone();
    const engine::Vector3 p = a.GetTransform().Position();
    return p.x >= zone.Min().x - 0.5f && p.x <= zone.Max().x + 0.5f && p.z >= zone.Min().z - 0.5f &&
           p.z <= zone.Max().z + 0.5f;
}
bool IsShiny(const View& view, game::AnimalType type) {
    auto* park = view.World.GetSystem<game::PlayedPark>();
    return park && park->Park().OpenedAnimals.IsShinyAnimal(type);
}
} // namespace

std::optional<Intent> CatchActivity::Propose(const View& view) {
    engine::SceneManager& scenes = view.World.Scenes();
    const game::HeroLeader* leader = scenes.FindFirstActive<game::HeroLeader>();
    const game::HeroCatcher* catcher = scenes.FindFirstActive<game::HeroCatcher>();
    if (!leader || !catcher || leader->RemainingSpace() <= 0) return std::nullopt;
    const bool catchTarget = view.Loop && view.Loop->CurrentTargetType == game::GameTargetType::CatchAnimal;
    // In the finished park an empty room is stocked before the grounds are swept.
    bool someRoomEmpty = false;
    if (view.Finished)
        for (const game::AnimalRoom* room : scenes.FindAll<game::AnimalRoom>())
            someRoomEmpty = someRoomEmpty || (room->IsInitialized && room->Count() == 0);
    const float score = catchTarget ? kCatchTargetScore : someRoomEmpty ? kFinishedCatchScore : kCatchScore;
    // Animals are caught to be settled: the free places of the rooms, kind by kind, less what the line
    // already brings. Once nothing is wanted, stop.
    KindCounts wanted;
    for (const game::AnimalRoom* room : scenes.FindAll<game::AnimalRoom>()) {
        if (!room->Scaler || !room->IsInitialized) continue;
        const int free = std::max(0, room->Scaler->Size - room->Count());
        for (game::AnimalType kind : room->SettleAnimalTypes)
            wanted[kind] += free;
    }
    for (const game::Animal* follower : leader->Animals())
        if (follower) --wanted[follower->Type];
    const auto isWanted = [&](const game::WildAnimal& a) { return catchTarget || wanted[a.Type] > 0; };
    // Shiny animals only the keeper can catch: whenever their room has a place for one.
    const auto catchable = [&](const game::WildAnimalsMonitor& monitor, const game::WildAnimal& a) {
        if (monitor.IsCatchable(a)) return true;
        return !catchTarget && wanted[a.Type] > 0 && IsShiny(view, a.Type) && !a.IsCaught() &&
               !a.IsCatching() && !a.InCooldown();
    };

    // A catch in progress: stay on the animal (it runs from the keeper) so it stays inside the ring.
    for (const game::WildAnimal* a : catcher->CaughtAnimals()) {
        if (a->IsCaught()) continue;
        return Intent::WalkTo(score, "catch " + std::string(game::ToString(a->Type)),
                              a->GetTransform().Position());
    }

    if (game::WildAnimal* kept = _target.Get())
        if (const game::WildAnimalsMonitor* monitor = kept->Monitor();
            monitor && catchable(*monitor, *kept) && InItsArea(*kept) && isWanted(*kept))
            return Intent::WalkTo(score, "catch " + std::string(game::ToString(kept->Type)),
                                  kept->GetTransform().Position());
    _target = nullptr;

    game::WildAnimal* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const game::WildAnimalsMonitor* monitor : scenes.FindAll<game::WildAnimalsMonitor>()) {
        for (game::WildAnimal* a : monitor->Animals()) {
            if (!catchable(*monitor, *a) || !InItsArea(*a) || !isWanted(*a)) continue;
            const float d = engine::Distance(a->GetTransform().Position(), view.Hero);
            if (d < bestDistance) {
                best = a;
                bestDistance = d;
            }
        }
    }
    if (!best) return std::nullopt;
    _target = best;
    return Intent::WalkTo(score, "catch " + std::string(game::ToString(best->Type)),
                          best->GetTransform().Position());
}

} // namespace bot
