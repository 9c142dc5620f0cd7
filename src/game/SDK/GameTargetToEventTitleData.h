#pragma once

#include "game/Types/GameTargetType.h"

#include <string>
#include <vector>

namespace game {

/// The name under which a target is reported.
struct GameTargetToTitleName {
    GameTargetType TargetType = GameTargetType::None;
    std::string EventTitle;
};

/// Titles of the targets for analytics. Every type that can enter the game loop has a row (checked when
/// the content is loaded).
struct GameTargetToEventTitleData {
    std::vector<GameTargetToTitleName> Data;

    /// The title of the first row of that type; nullptr when there is none.
    const std::string* FindTitle(GameTargetType targetType) const;
    /// The title of the first row of that type; a type without a row is a content error.
    const std::string& GetTitle(GameTargetType targetType) const;
};

} // namespace game
