#pragma once

#include "engine/core/Event.h"
#include "game/Infrastructure/IProgressAsset.h"

namespace game {

class GameLoop;

/// Loads and saves the game loop's position under its three keys (always written together). A saved
/// position that cannot be played on (a current target outside the queue, None, unknown or repeated targets
/// in the lists) loads mended, with a warning for each mend.
class GameLoopProgress final : public IProgressAsset {
public:
    explicit GameLoopProgress(GameLoop& loop) : _loop(loop) {}
    ~GameLoopProgress() override;

    void Load(const engine::ISaveStore& store) override;
    void Reset() override;
    void SubscribeSaving(engine::ISaveStore& store) override;
    void UnsubscribeSaving() override;

    /// The last Load mended a saved loop that contradicted itself (each mend was logged as a warning).
    bool Repaired() const { return _repaired; }

private:
    GameLoop& _loop;
    engine::EventToken _changed;
    bool _repaired = false;
};

} // namespace game
