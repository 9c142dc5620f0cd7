#pragma once

#include "engine/core/Event.h"

namespace game {

/// Local stand-in for the publisher's SDK: the platform set-up completes its initialisation at start, and
/// it then reports itself initialised.
class VantrelSdk {
public:
    static VantrelSdk& Get();

    bool IsInitialized() const { return _initialized; }
    /// Marks the SDK initialised and raises Initialized (once).
    void CompleteInitialization();
    void Reset();

    engine::Event<> Initialized;

private:
    bool _initialized = false;
};

} // namespace game
