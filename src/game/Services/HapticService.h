#pragma once

#include "engine/core/Object.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"

namespace engine {
class HapticSink;
}

namespace game {

/// The game's vibration patterns, played through the platform's haptic sink (fire and forget).
class HapticService : public engine::Object, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "HapticService";

    /// The device every HapticService plays on (the app's sink); nothing plays without one.
    static void UseSink(engine::HapticSink* sink);
    static engine::HapticSink* Sink();

    void PlayLightHaptic() const;
    /// Light pattern scaled up by `percent` (0 = light, 100 = twice as strong), not clamped.
    void PlayLightHaptic(int percent) const;
    void PlaySoftHaptic() const;
    void PlayGiveHaptic() const;
    void PlayPickUpHaptic() const;
    void PlayCleanHaptic() const;
    void PlayClickHaptic() const;

private:
    static void Emphasis(float amplitude, float frequency);
};

} // namespace game
