/*
 * Maps named game haptics to amplitude and frequency pairs and sends them through Emphasis() to
 * one shared sink. While no sink is set, playing a haptic does nothing.
 */
#include "game/Services/HapticService.h"

#include "engine/platform/HapticSink.h"

namespace game {

namespace {
engine::HapticSink* gSink = nullptr;
constexpr float LightAmplitude = 0.09f;
constexpr float LightFrequency = 0.05f;
} // namespace

void HapticService::UseSink(engine::HapticSink* sink) {
    // Only the pointer is kept, so the sink must stay alive until another one or null is set.
    gSink = sink;
}

engine::HapticSink* HapticService::Sink() {
    return gSink;
}

void HapticService::Emphasis(float amplitude, float frequency) {
    if (gSink) gSink->Emphasis(amplitude, frequency);
}

void HapticService::PlayLightHaptic() const {
    Emphasis(LightAmplitude, LightFrequency);
}

void HapticService::PlayLightHaptic(int percent) const {
    // The percentage is added to the base and not clamped: 50 gives amplitude 0.135 and frequency
    // 0.075, and 100 doubles both.
    const float p = static_cast<float>(percent) / 100.0f;
    Emphasis(LightAmplitude + LightAmplitude * p, LightFrequency + LightFrequency * p);
}

void HapticService::PlaySoftHaptic() const {
    Emphasis(0.5f, 0.65f);
}
void HapticService::PlayGiveHaptic() const {
    Emphasis(0.2f, 0.45f);
}
void HapticService::PlayPickUpHaptic() const {
    Emphasis(0.2f, 0.0f);
}
void HapticService::PlayCleanHaptic() const {
    Emphasis(0.3f, 1.0f);
}
void HapticService::PlayClickHaptic() const {
    Emphasis(0.3f, 1.0f);
}

} // namespace game
