#pragma once

#include "engine/core/Template.h"
#include "game/Extensions/Range.h"
#include "game/Settings/JumpSettings.h"
#include "game/Units/EmojisData.h"

namespace game {

/// How customers wait, take their animal, pay and show what they feel.
struct CustomerAISettings {
    float WaitingTime = 25.0f;     ///< seconds at the room's queue before a customer who can leave gives up
    float RotationDuration = 0.3f; ///< every turn to face something
    float PayDelay = 0.4f;         ///< from the start of paying to the payment
    float MoveToSpawnDelay = 0.9f; ///< from the start of paying to walking off
    Range AnimalPickUpDelay{0.5f, 1};   ///< before taking an animal chosen straight from the room
    Range QueuePickUpDelay{0.3f, 0.6f}; ///< before taking an animal the room's queue handed over
    float ShowTalkEmojiChance = 35.0f;  ///< percent, when other customers are near
    JumpSettings AnimalMoveSettings{1.2f, 0.45f, 1, engine::Ease::OutQuad};
    EmojisData EmojisOnCashier, EmojisOnRoomEnter, AngryEmojis, EmojisAroundAnimalRoom;
    engine::Template TalkEmoji;
};

} // namespace game
