/*
 * Finds followers that no room has a place for and proposes a walk to the pad where one of them
 * can go. Room places are summed by kind, the line is counted off against them, and the followers
 * left over are matched to pads. Nothing is kept between calls, so the choice is made afresh each
 * time; without a leader, a line, a leftover follower or a pad there is no proposal.
 */
#include "bot/ReleaseActivity.h"

#include "bot/KindCounts.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/WildAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"
#include "game/Logic/NamedPlace.h"
#include "game/Units/HeroCode/HeroLeader.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bot {

std::optional<Intent> ReleaseActivity::Propose(const View& view) {
    engine::SceneManager& scenes = view.World.Scenes();
    const game::HeroLeader* leader = scenes.FindFirstActive<game::HeroLeader>();
    if (!leader) return std::nullopt;
    const std::vector<game::Animal*> line = leader->Animals();
    if (line.empty()) return std::nullopt;

    // What the rooms can still take, kind by kind, against what the line brings.
    KindCounts free;
    for (const game::AnimalRoom* room : scenes.FindAll<game::AnimalRoom>()) {
        if (!room->Scaler || !room->IsInitialized) continue;
        // Clamped so that an overfull room does not eat up the places of another.
        const int places = std::max(0, room->Scaler->Size - room->Count());
        // A room that takes several kinds adds all its places to each of them, so 3 places for two
        // kinds count as 3 and 3.
        for (game::AnimalType kind : room->SettleAnimalTypes)
            free[kind] += places;
    }
    std::vector<const game::WildAnimal*> unwanted;
    // Places go in line order: with 2 free for a kind, three followers bring the tally to 1, 0 and
    // -1, and only the third is unwanted.
    for (const game::Animal* follower : line)
        if (follower && --free[follower->Type] < 0)
            if (const auto* wild = follower->Owner().GetComponent<game::WildAnimal>())
                unwanted.push_back(wild);
    if (unwanted.empty()) return std::nullopt;

    // A pad takes back only the animals of its own meadow (the keeper saw where he caught each): the pad
    // nearest the meadow of each unwanted follower, and of those the one nearest the keeper.
    std::vector<const game::NamedPlace*> pads;
    for (const game::NamedPlace* place : scenes.FindAll<game::NamedPlace>())
        if (std::string_view(place->Name).rfind("ReleaseZone.", 0) == 0) pads.push_back(place);
    std::optional<engine::Vector3> goal;
    const game::WildAnimal* letGo = nullptr;
    float nearestToKeeper = std::numeric_limits<float>::max();
    // The meadow picks the pad; the keeper's distance only decides between followers, so he may
    // have to pass a nearer pad that belongs to another meadow.
    for (const game::WildAnimal* animal : unwanted) {
        const engine::Vector3 meadow = animal->MoveZone().Center;
        const game::NamedPlace* pad = nullptr;
        float nearestToMeadow = std::numeric_limits<float>::max();
        for (const game::NamedPlace* p : pads) {
            const float d = engine::Distance(p->GetTransform().Position(), meadow);
            if (d < nearestToMeadow) {
                nearestToMeadow = d;
                pad = p;
            }
        }
        if (!pad) continue;
        const float d = engine::Distance(pad->GetTransform().Position(), view.Hero);
        if (d < nearestToKeeper) {
            nearestToKeeper = d;
            goal = pad->GetTransform().Position();
            letGo = animal;
        }
    }
    if (!goal) return std::nullopt;
    const float score = leader->RemainingSpace() <= 0 ? FullLineScore : SomeUnwantedScore;
    return Intent::WalkTo(score, "let go " + std::string(game::ToString(letGo->Type)), *goal);
}

} // namespace bot
