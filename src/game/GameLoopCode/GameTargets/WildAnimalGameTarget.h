#pragma once

#include "game/GameLoopCode/GameTarget.h"

namespace game {

/// The target on a wild animal. The monitor of its area gives one animal the catching target; the
/// keeper's catcher passes it, so this target never reports an achievement itself. Once its type has
/// been passed (by any animal's catch) it goes idle and hides its pointer.
class WildAnimalGameTarget : public GameTarget {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPassed(GameTargetType type);
    engine::EventToken _passed;
};

} // namespace game
