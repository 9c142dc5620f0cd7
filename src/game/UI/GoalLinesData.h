#pragma once

#include "game/Types/GameTargetType.h"

#include <string>
#include <vector>

namespace game {

/// What the HUD's goal line says for one target: what to do, in a few words.
struct GoalLineRow {
    GameTargetType Target = GameTargetType::None;
    std::string Text;
};

/// The goal lines of one park (content <Park>/Goals.json): a line for every target of its queue, and how
/// money is earned, said while a target waits for money.
struct GoalLinesData {
    std::vector<GoalLineRow> Rows;
    std::string MoneyHint;

    /// The line of `target`, or nullptr.
    const std::string* Find(GameTargetType target) const {
        for (const GoalLineRow& row : Rows)
            if (row.Target == target) return &row.Text;
        return nullptr;
    }
};

} // namespace game
