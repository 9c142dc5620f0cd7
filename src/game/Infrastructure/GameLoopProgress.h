#pragma once

#include "engine/core/Event.h"
#include "game/Infrastructure/IProgressAsset.h"

namespace game {

class GameLoop;

/// Loads and saves the game loop's position under its three keys (always written together).
class GameLoopProgress final : public IProgressAsset {
public:
    explicit GameLoopProgress(GameLoop& loop) : _loop(loop) {}
    ~GameLoopProgress() override;

    void Load(const engine::ISaveStore& store) override;
    void Reset() override;
    void SubscribeSaving(engine::ISaveStore& store) override;
    void UnsubscribeSaving() override;

private:
    GameLoop& _loop;
    engine::EventToken _changed;
};

} // namespace game
