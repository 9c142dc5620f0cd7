/*
 * Proposes either leading the followers to a room's settle zone or fetching an animal from the
 * ground. Propose notes when the line last changed length, looks for the nearest room that can
 * take someone, scores it, and lets a pick-up replace a settle goal of lower score. State carries
 * over between calls: Chosen can start a round, and a running round raises the settle score in
 * later calls until the line stays unchanged for over 6 seconds or no room is left to go to.
 */
#include "bot/SettleActivity.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Animals/PickableAnimal.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomSettler.h"
#include "game/GameLoopCode/GameLoop.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Units/HeroCode/HeroAnimalsInventory.h"
#include "game/Units/HeroCode/HeroLeader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace bot {

std::optional<Intent> SettleActivity::Propose(const View& view) {
    engine::SceneManager& scenes = view.World.Scenes();
    const game::HeroLeader* leader = scenes.FindFirstActive<game::HeroLeader>();
    std::optional<Intent> best;

    // A change either way counts, a catch as well as a hand-over, and restarts the 6 second clock
    // used below.
    if (leader && leader->Count() != _lineCount) {
        _lineCount = leader->Count();
        _lineChanged = view.Time;
    }
    if (_onRound && view.Time - _lineChanged > 6.0) _onRound = false;
    if (leader && leader->Settle && leader->Count() > 0) {
        const game::AnimalRoomSettler* chosen = nullptr;
        const game::AnimalRoom* chosenRoom = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (const game::AnimalRoom* room : scenes.FindAll<game::AnimalRoom>()) {
            const game::AnimalRoomSettler* settler = room->Settler.Get();
            if (!settler || !settler->_settleZone || !room->IsInitialized) continue;
            if (!leader->CanGive(room->SettleAnimalTypes)) continue;
            // A room that is being served to this keeper right now keeps him, even while the last
            // free place is in use by an animal in the air.
            // (Only for a while: a room that takes nothing for seconds is full whatever it says.)
            const bool servingMe = settler->CurrentLeader() == leader && view.Time - _lineChanged <= 6.0;
            if (!servingMe && (room->IsFull() || !room->SettlePoints || !room->SettlePoints->HasAvailable()))
                continue;
            const float d = FlatDistance(settler->_settleZone->GetTransform().Position(), view.Hero);
            if (d < nearest) {
                nearest = d;
                chosen = settler;
                chosenRoom = room;
            }
        }
        if (chosen) {
            const bool target =
                view.Loop && view.Loop->CurrentTargetType == game::GameTargetType::SettleToFoxRoom;
            // The first match wins, so a full line in a finished park scores 90, not 68. A round
            // counts like a full line, or a half-emptied line would drop back to 55 and lose to
            // catching.
            const float score = target                                      ? SettleTargetScore
                                : leader->RemainingSpace() <= 0 || _onRound ? FullLineScore
                                : view.Finished && chosenRoom->Count() == 0 ? FinishedSettleScore
                                                                            : SettleScore;
            const std::string label = "settle in " + std::string(game::ToString(chosenRoom->RoomType));
            const engine::Vector3 pad = chosen->_settleZone->GetTransform().Position();
            best = nearest <= OnZoneDistance ? Intent::HoldStill(score, label)
                                             : Intent::WalkTo(score, label, pad);
        }
    }

    _proposedSettle = best.has_value();
    // With no room left to go to, the round is over even before the 6 seconds run out.
    if (!best) _onRound = false;

    const game::HeroAnimalsInventory* stack = scenes.FindFirstActive<game::HeroAnimalsInventory>();
    // A plain settle goal at 55 gives way to a pick-up at 58, while one at 68, 90 or 100 skips the
    // search.
    if (stack && stack->CanStoreNew() && (!best || best->Score < PickUpScore)) {
        const game::PickableAnimal* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::max();
        for (const game::PickableAnimal* p : scenes.FindAll<game::PickableAnimal>()) {
            if (!p->CanBePickedUp()) continue;
            const float d = FlatDistance(p->GetTransform().Position(), view.Hero);
            if (d < nearestDistance) {
                nearest = p;
                nearestDistance = d;
            }
        }
        if (nearest) {
            const std::string label = "pick up " + nearest->Owner().Name();
            best = nearestDistance <= 0.8f
                       ? Intent::HoldStill(PickUpScore, label)
                       : Intent::WalkTo(PickUpScore, label, nearest->GetTransform().Position());
        }
    }
    return best;
}

// Must follow the Propose it answers, since it reads the flag that call left behind. Losing does
// not end a round; only Propose does that.
void SettleActivity::Chosen(bool mine) {
    if (mine && _proposedSettle) _onRound = true;
}

} // namespace bot
