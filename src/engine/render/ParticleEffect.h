#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

/// One live particle, in world space.
struct Particle {
    Vector3 Position{0};
    Vector3 Velocity{0};
    float Age = 0;      ///< seconds
    float Lifetime = 1; ///< seconds
    float SizeFactor = 1;
    float Life01() const { return Lifetime > 0 ? Age / Lifetime : 1.0f; }
};

/// Camera-facing particles (confetti, sparkles, dust puffs): a burst at the start of every cycle plus a
/// steady rate while emitting. Simulated in game time in Update, so it behaves the same headless and drawn.
/// Each effect has its own random generator (seeded from Seed, or from the object's name when 0), so
/// effects never shift the random numbers the game draws.
class ParticleEffect final : public Component {
public:
    bool PlayOnAwake = false;        ///< starts playing whenever it is enabled
    bool Looping = false;            ///< cycles for ever until Stop
    float Duration = 1.0f;           ///< seconds of one cycle of emission
    float Rate = 0.0f;               ///< particles per second while emitting
    int Burst = 20;                  ///< particles at the start of each cycle
    float Lifetime = 1.0f;           ///< seconds
    float LifetimeVariation = 0.25f; ///< share of Lifetime, +-
    float Speed = 4.0f;              ///< world units per second at emission
    float SpeedVariation = 0.3f;     ///< share of Speed, +-
    Vector3 Direction{0, 1, 0};      ///< emission axis in the object's local space
    float SpreadAngle = 30.0f;       ///< degrees, half-angle of the emission cone (180 = all around)
    float EmitRadius = 0.0f;         ///< particles start inside this sphere around the object
    float Gravity = 6.0f;            ///< world units per second squared, downwards
    float Drag = 1.0f;               ///< share of velocity lost per second
    float StartSize = 0.3f;          ///< world units
    float EndSize = 0.05f;
    float SizeVariation = 0.3f; ///< share, +-
    Color StartColor = Colors::White;
    Color EndColor = WithAlpha(Colors::White, 0.0f);
    int MaxParticles = 400;
    std::uint64_t Seed = 0;

    void Play();                   ///< restarts the cycle (and its burst)
    void Stop(bool clear = false); ///< stops emitting; live particles finish unless `clear`
    void Clear();                  ///< removes every live particle
    bool IsPlaying() const { return _emitting; }
    /// Emitting or still showing particles.
    bool IsAlive() const { return _emitting || !_particles.empty(); }

    /// Advances the effect by `dt` seconds (Update calls it with the frame's game-time delta).
    void Simulate(float dt);
    const std::vector<Particle>& Particles() const { return _particles; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);

    RandomGenerator _random;
    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _seeded = false;
    float _cycleTime = 0;
    float _emitDebt = 0;
};

} // namespace engine
