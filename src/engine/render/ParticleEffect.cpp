/*
 * Spawns, moves and expires the particles of one effect. Play opens a cycle with its burst, and
 * each Update passes the frame's delta to Simulate, which advances the live particles, drops the
 * expired ones and then has Emit add new ones. Emission state and the particle list are separate,
 * so after a plain Stop the list empties through ageing alone.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace engine {

void ParticleEffect::Awake() {
    if (!_seeded) {
        // Setting the low bit keeps a name hash of 0 from giving a zero seed.
        _random.Seed(Seed != 0 ? Seed : std::hash<std::string_view>{}(Name()) | 1u);
        _seeded = true;
    }
}

void ParticleEffect::OnEnable() {
    RenderRegistry::Of(GetWorld()).Add(*this);
    if (PlayOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    RenderRegistry::Of(GetWorld()).Remove(*this);
    Stop(true);
}

void ParticleEffect::Update() {
    Simulate(GetWorld().GetTime().DeltaTime());
}

void ParticleEffect::Play() {
    // Play can be called before Awake has run, and the burst below already draws random numbers.
    if (!_seeded) Awake();
    _emitting = true;
    _cycleTime = 0;
    _emitDebt = 0;
    Emit(Burst);
}

void ParticleEffect::Stop(bool clear) {
    _emitting = false;
    if (clear) Clear();
}

void ParticleEffect::Clear() {
    _particles.clear();
}

void ParticleEffect::Emit(int count) {
    const Transform& t = GetTransform();
    const Vector3 origin = t.Position();
    const Vector3 axis = Normalized(t.Rotation() * Direction);
    const Vector3 dir = glm::length(axis) > 0 ? axis : Vec3::Up;
    // A basis around the axis for sampling the cone.
    const Vector3 helper = std::abs(dir.y) < 0.99f ? Vec3::Up : Vec3::Right;
    // The helper axis is swapped near the vertical because the cross product of two almost
    // parallel vectors has no usable direction.
    const Vector3 u = Normalized(glm::cross(helper, dir));
    const Vector3 v = glm::cross(dir, u);
    const float cosMax = std::cos(std::clamp(SpreadAngle, 0.0f, 180.0f) * Deg2Rad);
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < MaxParticles; ++i) {
        Particle p;
        // Drawing the cosine evenly between cosMax and 1 spreads directions evenly over the cone's
        // cap; drawing the angle evenly would crowd the axis. With SpreadAngle 30, cosMax is
        // 0.866, and a draw of 0.5 gives 0.933, about 21 degrees off axis.
        const float cosT = 1.0f - _random.Value() * (1.0f - cosMax);
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = _random.Value() * 2.0f * Pi;
        const Vector3 d = dir * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
        const float speed = Speed * (1.0f + SpeedVariation * (_random.Value() * 2.0f - 1.0f));
        // The sphere is sampled only for a positive radius, so switching EmitRadius on shifts
        // every later draw of this effect.
        p.Position = origin + (EmitRadius > 0 ? _random.InsideUnitSphere() * EmitRadius : Vec3::Zero);
        p.Velocity = d * speed;
        p.Lifetime = std::max(0.01f, Lifetime * (1.0f + LifetimeVariation * (_random.Value() * 2.0f - 1.0f)));
        p.SizeFactor = 1.0f + SizeVariation * (_random.Value() * 2.0f - 1.0f);
        _particles.push_back(p);
    }
}

void ParticleEffect::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the live ones.
    const float keep = std::max(0.0f, 1.0f - Drag * dt);
    for (Particle& p : _particles) {
        p.Age += dt;
        p.Velocity.y -= Gravity * dt;
        p.Velocity *= keep;
        p.Position += p.Velocity * dt;
    }
    // Expired particles go before emission, which frees their room under MaxParticles; new ones
    // are not aged until the next call.
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (!_emitting) return;
    float remaining = dt;
    // A long frame is cut at cycle ends so that no burst is lost: with Duration 1, _cycleTime 0.9
    // and dt 0.25, the steps are 0.1, a burst, then 0.15.
    while (remaining > 0 && _emitting) {
        const float untilCycleEnd = std::max(0.0f, Duration - _cycleTime);
        const float step = std::min(remaining, untilCycleEnd);
        // The fraction of a particle is carried over: Rate 50 over 0.03 s owes 1.5, so one is
        // emitted and 0.5 stays for the next step.
        _emitDebt += Rate * step;
        const int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
        _cycleTime += step;
        remaining -= step;
        if (_cycleTime >= Duration) {
            if (Looping) {
                _cycleTime = 0;
                Emit(Burst);
                if (Duration <= 0) break; // a zero-length loop bursts once a frame
            } else {
                _emitting = false;
            }
        }
    }
}

Color ParticleEffect::ColorOf(const Particle& p) const {
    return LerpColor(StartColor, EndColor, p.Life01());
}

float ParticleEffect::SizeOf(const Particle& p) const {
    return Lerp(StartSize, EndSize, Clamp01(p.Life01())) * p.SizeFactor;
}

} // namespace engine
