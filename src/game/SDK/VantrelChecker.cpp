/*
 * Logs that the SDK is initialised, at once if it already is, otherwise when its event is raised.
 */
#include "game/SDK/VantrelChecker.h"

#include "game/Logging/MyDebug.h"
#include "game/SDK/VantrelSdk.h"

namespace game {

void VantrelChecker::Awake() {
    VantrelSdk& sdk = VantrelSdk::Get();
    if (sdk.IsInitialized()) {
        LogInitialized();
        return;
    }
    _initialized = sdk.Initialized.Subscribe([] { LogInitialized(); });
}

void VantrelChecker::OnDestroy() {
    // The SDK object outlives this component, so the subscription has to be removed here.
    VantrelSdk::Get().Initialized.Unsubscribe(_initialized);
}

void VantrelChecker::LogInitialized() {
    MyDebug::Log(InitializedMessage, DebugColor::green);
}

} // namespace game
