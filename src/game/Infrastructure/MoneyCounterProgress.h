#pragma once

#include "engine/core/Event.h"
#include "game/Infrastructure/IProgressAsset.h"

namespace game {

class MoneyCounter;

/// Loads and saves the wallet: one integer per currency under "MoneyCounterAmount" + its name. A wallet
/// whose first currency was never saved is a new one and starts from the start amounts. Loading goes
/// through the wallet's own Set / Reset (so their announcements run, before anything saves or reports).
class MoneyCounterProgress final : public IProgressAsset {
public:
    explicit MoneyCounterProgress(MoneyCounter& wallet) : _wallet(wallet) {}
    ~MoneyCounterProgress() override;

    void Load(const engine::ISaveStore& store) override;
    void Reset() override;
    void SubscribeSaving(engine::ISaveStore& store) override;
    void UnsubscribeSaving() override;

private:
    MoneyCounter& _wallet;
    engine::EventToken _changed;
};

} // namespace game
