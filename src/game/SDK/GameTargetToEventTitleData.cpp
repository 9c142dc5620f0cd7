/*
 * Looks up a target's event title by a linear search in which the first matching row wins.
 */
#include "game/SDK/GameTargetToEventTitleData.h"

#include "engine/core/Assert.h"

namespace game {

const std::string* GameTargetToEventTitleData::FindTitle(GameTargetType targetType) const {
    for (const auto& row : Data)
        if (row.TargetType == targetType) return &row.EventTitle;
    return nullptr;
}

const std::string& GameTargetToEventTitleData::GetTitle(GameTargetType targetType) const {
    const std::string* title = FindTitle(targetType);
    // Callers that can do without a title use FindTitle(), which returns null instead.
    ZOO_ASSERT(title != nullptr, "a game target has no analytics title");
    return *title;
}

} // namespace game
