#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Types/GameTargetType.h"

#include <optional>
#include <vector>

namespace game {

class GameTarget;

/// The guided progression: the authored queue of targets and the player's place in it. One shared
/// instance for the whole run (it survives scene reloads); components refer to it directly.
class GameLoop {
public:
    static constexpr const char* CurrentTargetSaveKey = "GameLoop_CurrentTargetType";
    static constexpr const char* CurrentTargetsQueueSaveKey = "GameLoop_CurrentTargetsQueue";
    static constexpr const char* PassedTargetsSaveKey = "GameLoop_PassedTargets";

    // Authored.
    std::vector<GameTargetType> TargetsQueue; ///< the whole progression; never empty
    std::vector<GameTargetType> BeforehandPassableTargets;
    std::vector<GameTargetType> HeroUpgradeGameTargets;

    // Run-time state (saved).
    GameTargetType CurrentTargetType = GameTargetType::None;
    std::vector<GameTargetType> CurrentTargetsQueue; ///< not yet passed, in queue order
    std::vector<GameTargetType> PassedTargets;       ///< in the order they were passed

    engine::Event<GameTarget&, bool, bool> TargetActivated; ///< target, withCamera, withPointer
    engine::Event<GameTargetType> NewTargetSet;
    engine::Event<GameTargetType> Passed;
    engine::Event<> Finished;
    engine::Event<> Changed;

private:
    engine::Ref<GameTarget> _announced;

public:
    bool IsHeroUpgrade(GameTargetType t) const;
    bool IsBeforehandPassable(GameTargetType t) const;
    bool IsPassed(GameTargetType t) const;
    /// The target after the current one in the queue; nothing when the current one is not queued or last.
    std::optional<GameTargetType> NextTargetType() const;

    /// Raises TargetActivated (a target component that has become current).
    void ActivateTarget(GameTarget& target, bool withCamera, bool withPointer);
    /// The target component announced last, while it still exists and its type is current (for what is
    /// made after the announcement, such as the HUD); nullptr otherwise.
    GameTarget* AnnouncedTarget() const;
    /// Strikes `t` from the queue (first occurrence) and records it as passed; does nothing for None or
    /// a target that is not queued. The current target is left as it is.
    void SetTargetPassed(GameTargetType t);
    /// Moves `t` from the passed list back to the front of the queue; raises nothing.
    void UnSetTargetAsPassed(GameTargetType t);
    /// Passes the current target and makes the next one current, or finishes the loop.
    void SetNextTarget();
    /// Makes the target passed last current again (no analytics).
    void RollBackTarget();
    /// Back to the start of the authored queue; raises only Changed.
    void ResetProgress();
};

} // namespace game
