/*
 * Gets the SDK initialised on waking and then counts one activation, directly if it was already
 * up, otherwise from the completion callback.
 */
#include "game/SDK/AttributionInitializer.h"

#include "game/SDK/AttributionSdk.h"

namespace game {

void AttributionInitializer::Awake() {
    AttributionSdk& sdk = AttributionSdk::Get();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    sdk.Init([] {
        AttributionSdk& s = AttributionSdk::Get();
        if (s.IsInitialized()) s.ActivateApp();
    });
}

} // namespace game
