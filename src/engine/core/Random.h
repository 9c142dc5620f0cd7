#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

/// The engine-wide random number generator (xoshiro256**), seeded once per run.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Seed() const { return _seed; }
    std::uint64_t Next();
    /// Uniform in [0, 1).
    float Value();
    /// Uniform in [min, max] (returns min when max <= min).
    float Range(float min, float max);
    /// Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    std::uint64_t _s[4]{};
    std::uint64_t _seed = 1;
};

/// Shorthands for the current world's generator.
namespace Random {
RandomGenerator& Generator();
float Value();
float Range(float min, float max);
int Range(int min, int maxExclusive);
Vector2 InsideUnitCircle();
Vector3 InsideUnitSphere();
} // namespace Random

} // namespace engine
