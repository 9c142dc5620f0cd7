#include "bot/ReleaseActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/WildAnimal.h"
#include "game/Animals/AnimalsSpawner.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/Logic/NamedPlace.h"
#include "game/Units/HeroCode/HeroLeader.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bot {

std::optional<Intent> ReleaseActivity::Propose(const View& view) {
    engine::SceneManager& scenes = view.World.Scenes();
    const game::HeroLeader* leader = scenes.FindFirstActive<game::HeroLeader>();
    if (!leader) return std::nullopt;
    const std::vector<game::Animal*> line = leader->Animals();
    if (line.empty()) return std::nullopt;

    // What the rooms can still take, kind by kind, against what the line brings.
    std::map<game::AnimalType, int> free;
    for (const game::AnimalRoom* room : scenes.FindAll<game::AnimalRoom>()) {
        if (!room->Scaler || !room->IsInitialized) continue;
        const int places = std::max(0, room->Scaler->Size - room->Count());
        for (game::AnimalType kind : room->SettleAnimalTypes) free[kind] += places;
    }
    std::optional<game::AnimalType> unwanted;
    for (const game::Animal* follower : line)
        if (follower && --free[follower->Type] < 0) unwanted = follower->Type;
    if (!unwanted) return std::nullopt;

    // Its kind lives in one of the meadows (its animals rest while nobody is near, so the spawners are
    // asked rather than the animals in sight); that meadow's pad takes it back.
    std::optional<engine::Vector3> meadow;
    for (const game::AnimalsSpawner* spawner : scenes.FindAll<game::AnimalsSpawner>())
        for (const game::WildAnimal* a : spawner->Animals())
            if (!meadow && a->Type == *unwanted) meadow = a->MoveZone().Center;
    if (!meadow) return std::nullopt;
    const engine::Transform* pad = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const game::NamedPlace* place : scenes.FindAll<game::NamedPlace>()) {
        if (std::string_view(place->Name).rfind("ReleaseZone.", 0) != 0) continue;
        const float d = engine::Distance(place->GetTransform().Position(), *meadow);
        if (d < nearest) {
            nearest = d;
            pad = &place->GetTransform();
        }
    }
    if (!pad) return std::nullopt;
    const float score = leader->RemainingSpace() <= 0 ? FullLineScore : SomeUnwantedScore;
    return Intent::WalkTo(score, "let go " + std::string(game::ToString(*unwanted)), pad->Position());
}

} // namespace bot
