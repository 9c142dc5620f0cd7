#pragma once

#include "engine/core/Event.h"
#include "game/Infrastructure/IProgressAsset.h"

#include <vector>

namespace game {

class OpenedWorkersData;
class OpenedAnimalsData;
class WorkersProgressData;
class HeroUpgradesData;

/// The roster of hired workers as a list under "OpenedWorkersData"; a missing key is an empty roster.
class OpenedWorkersProgress final : public IProgressAsset {
public:
    explicit OpenedWorkersProgress(OpenedWorkersData& data) : _data(data) {}
    ~OpenedWorkersProgress() override { UnsubscribeSaving(); }
    void Load(const engine::ISaveStore& store) override;
    void Reset() override;
    void SubscribeSaving(engine::ISaveStore& store) override;
    void UnsubscribeSaving() override;

private:
    OpenedWorkersData& _data;
    engine::EventToken _changed;
};

/// Each worker kind's level as an integer under its own key; a missing key is level 1.
class WorkerLevelsProgress final : public IProgressAsset {
public:
    explicit WorkerLevelsProgress(WorkersProgressData& data) : _data(data) {}
    ~WorkerLevelsProgress() override { UnsubscribeSaving(); }
    void Load(const engine::ISaveStore& store) override;
    void Reset() override;
    void SubscribeSaving(engine::ISaveStore& store) override;
    void UnsubscribeSaving() override;

private:
    WorkersProgressData& _data;
    std::vector<engine::EventToken> _changed;
};

/// Each keeper upgrade track's level as an integer under its key; a missing key is level 1. Loaded
/// levels are not written into the settings here: the level preparer applies them in the park.
class HeroUpgradesProgress final : public IProgressAsset {
public:
    explicit HeroUpgradesProgress(HeroUpgradesData& data) : _data(data) {}
    ~HeroUpgradesProgress() override { UnsubscribeSaving(); }
    void Load(const engine::ISaveStore& store) override;
    void Reset() override;
    void SubscribeSaving(engine::ISaveStore& store) override;
    void UnsubscribeSaving() override;

private:
    HeroUpgradesData& _data;
    std::vector<engine::EventToken> _upgraded;
};

} // namespace game
