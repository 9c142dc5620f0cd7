#pragma once

#include <functional>

namespace game {

/// Local stand-in for the social / attribution SDK: it initialises at once and counts app activations,
/// so the start-up path runs the same as with the real service.
class AttributionSdk {
public:
    static AttributionSdk& Get();

    bool IsInitialized() const { return _initialized; }
    /// Initialises and calls `onComplete` (at once: there is nothing to wait for here).
    void Init(const std::function<void()>& onComplete);
    void ActivateApp() { ++_activations; }
    int Activations() const { return _activations; }
    /// Back to the uninitialised state (a new run in the same process, tests).
    void Reset();

private:
    bool _initialized = false;
    int _activations = 0;
};

} // namespace game
