/*
 * Ties the opened-animals list to the save store: saving hangs on the asset's change event, and
 * the token kept here lets the handler be removed again.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/Infrastructure/IProgressAsset.h"

namespace game {

class OpenedAnimalsData;

/// Loads and saves the opened animal kinds under "OpenedAnimalsData".
class OpenedAnimalsProgress final : public IProgressAsset {
public:
    explicit OpenedAnimalsProgress(OpenedAnimalsData& data) : _data(data) {}
    ~OpenedAnimalsProgress() override;

    void Load(const engine::ISaveStore& store) override;
    void Reset() override;
    void SubscribeSaving(engine::ISaveStore& store) override;
    void UnsubscribeSaving() override;

private:
    // Must outlive this adapter, whose destructor still unsubscribes from it.
    OpenedAnimalsData& _data;
    engine::EventToken _changed;
};

} // namespace game
