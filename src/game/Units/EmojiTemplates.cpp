/*
 * Makes emote templates that share one particle setup and differ in name, colour and particle
 * count. Burst wraps the setup in a function that fills a given root object, and the named emotes
 * just call it with their own values.
 */
#include "game/Units/EmojiTemplates.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "game/Units/ParticleAutoDestroy.h"

namespace game {

engine::Template EmojiTemplates::Burst(std::string name, const engine::Color& color, int particles) {
    // Colour and count are captured by value, because the function outlives this call and the
    // caller's colour.
    return {name, [color, particles](engine::SceneObject& root) {
                auto& fx = root.AddComponent<engine::ParticleEffect>();
                fx.PlayOnAwake = true;
                fx.Looping = false;
                fx.Duration = 0.25f;
                fx.Burst = particles;
                // With no continuous rate and no looping, the particles come from the single
                // burst.
                fx.Rate = 0.0f;
                fx.Lifetime = 0.9f;
                fx.Speed = 1.6f;
                fx.Direction = {0, 1, 0};
                fx.SpreadAngle = 35.0f;
                fx.EmitRadius = 0.1f;
                fx.Gravity = -0.6f; // drifts upwards like a thought bubble
                fx.Drag = 2.0f;
                fx.StartSize = 0.28f;
                fx.EndSize = 0.06f;
                fx.StartColor = color;
                fx.EndColor = engine::WithAlpha(color, 0.0f);
                // Twice the burst: 20 for the default 10 particles, 24 for Angry's 12.
                fx.MaxParticles = particles * 2;
                root.AddComponent<ParticleAutoDestroy>();
            }};
}

engine::Template EmojiTemplates::Happy() {
    return Burst("EmojiHappy", engine::Rgb(0xffd23f));
}
engine::Template EmojiTemplates::Love() {
    return Burst("EmojiLove", engine::Rgb(0xff6fa8));
}
engine::Template EmojiTemplates::Angry() {
    return Burst("EmojiAngry", engine::Rgb(0xe8463c), 12);
}
engine::Template EmojiTemplates::Wonder() {
    return Burst("EmojiWonder", engine::Rgb(0x7fd6ff));
}

} // namespace game
