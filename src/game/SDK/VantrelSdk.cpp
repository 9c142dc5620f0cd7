/*
 * Holds the one shared SDK object and its initialised state.
 */
#include "game/SDK/VantrelSdk.h"

namespace game {

VantrelSdk& VantrelSdk::Get() {
    static VantrelSdk sdk;
    return sdk;
}

void VantrelSdk::CompleteInitialization() {
    if (_initialized) return;
    // Set before raising, so handlers already see IsInitialized() as true.
    _initialized = true;
    Initialized.Raise();
}

void VantrelSdk::Reset() {
    _initialized = false;
    Initialized.Clear();
}

} // namespace game
