/*
 * Keeps one process-wide SDK object whose state lasts until Reset().
 */
#include "game/SDK/AttributionSdk.h"

namespace game {

AttributionSdk& AttributionSdk::Get() {
    static AttributionSdk sdk;
    return sdk;
}

void AttributionSdk::Init(const std::function<void()>& onComplete) {
    // Set first, because the callback may check IsInitialized().
    _initialized = true;
    if (onComplete) onComplete();
}

void AttributionSdk::Reset() {
    _initialized = false;
    _activations = 0;
}

} // namespace game
