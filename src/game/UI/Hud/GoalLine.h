#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Types/GameTargetType.h"
#include "game/UI/GoalLinesData.h"

#include <string>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace game {

class GameLoop;
class GameTarget;
class MoneyCounter;

/// The words of the goal line: what to do, how far it is, and (while the target waits for money) how
/// money is earned. Empty parts are not shown.
struct GoalLineText {
    std::string Title;
    std::string Progress;
    std::string Hint;
};

/// The HUD line that says the current target in words ("Build the fox room") with its progress
/// ("Collect $150: 95/150"). It follows the loop's current target and reads the price of the target that
/// the loop announced last: a buy zone's amount still to pay or a menu purchase's price.
class GoalLine : public engine::Component {
public:
    /// The line for `target` with `price` still to pay (0: nothing to pay) and `wallet` in hand; a target
    /// paid `inMenu` is bought from the menu rather than by stepping on a zone.
    static GoalLineText Describe(const GoalLinesData& data, GameTargetType target, int price, int wallet,
                                 bool inMenu = false);
    /// What is still to pay for `target` (a buy zone on its object or a menu purchase's price); 0 if none.
    static int PriceOf(const GameTarget& target);
    /// Whether `target` is bought in the menu (hires and upgrades) rather than on a buy zone.
    static bool PaidInMenu(const GameTarget& target);

    // Set up by the builder before the object wakes.
    GameLoop* _gameLoop = nullptr;
    MoneyCounter* _wallet = nullptr;
    const GoalLinesData* _data = nullptr;
    engine::Ref<engine::SceneObject> _visual; ///< shown while there is a target to tell
    engine::Ref<engine::Text> _titleField, _progressField, _hintField;

    /// Canvas units of the panel's height for the title row (with the margins) and each further row.
    static constexpr float TitleRows = 92, ProgressRows = 56, HintRows = 52;

    /// What the line shows now.
    const GoalLineText& Shown() const { return _shown; }

    void LateUpdate() override;

private:
    GoalLineText _shown;
};

} // namespace game
