/*
 * Forwards light and soft haptic requests to a service that is looked up whenever the stored
 * reference is empty; Start makes the first lookup early, and without a service the requests do
 * nothing.
 */
#include "game/UI/HapticPlayer.h"

#include "game/Services/HapticService.h"
#include "game/Services/ServiceLocator.h"

namespace game {

void HapticPlayer::Start() {
    Service();
}

const HapticService* HapticPlayer::Service() {
    if (!_hapticService) _hapticService.Reset(ServiceLocator::Get<HapticService>());
    return _hapticService.Get();
}

void HapticPlayer::PlayLightHaptic() {
    if (const auto* s = Service()) s->PlayLightHaptic();
}

void HapticPlayer::PlaySoftHaptic() {
    if (const auto* s = Service()) s->PlaySoftHaptic();
}

} // namespace game
