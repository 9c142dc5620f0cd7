#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Services/HapticService.h"

namespace game {

/// Lets interface events (button presses) play the light and soft haptic patterns.
class HapticPlayer : public engine::Component {
public:
    void Start() override;
    void PlayLightHaptic();
    void PlaySoftHaptic();

private:
    const HapticService* Service();
    engine::Ref<HapticService> _hapticService;
};

} // namespace game
