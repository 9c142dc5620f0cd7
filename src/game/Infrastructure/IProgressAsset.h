#pragma once

namespace engine {
class ISaveStore;
}

namespace game {

/// One shared asset as ProgressSaver handles it: loaded once at start-up, reset for a new game, and
/// written back on each of its change events. Each asset's owner adds an adapter of this kind.
class IProgressAsset {
public:
    virtual ~IProgressAsset() = default;
    /// Reads the asset from the store, or resets it when its keys are missing. Raises no events.
    virtual void Load(const engine::ISaveStore& store) = 0;
    /// Start values (a new game).
    virtual void Reset() = 0;
    /// From now on every change of the asset is saved at once.
    virtual void SubscribeSaving(engine::ISaveStore& store) = 0;
    virtual void UnsubscribeSaving() = 0;
};

} // namespace game
