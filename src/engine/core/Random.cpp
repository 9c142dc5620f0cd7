/*
 * Derives repeatable numbers, circle points and sphere points from one 256-bit state. Seed fills
 * the state and Next advances it, so an added, dropped or reordered draw changes everything a
 * seeded run returns afterwards. The functions in Random share the current world's generator.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

void RandomGenerator::Seed(std::uint64_t seed) {
    _seed = seed;
    // The state must not be all zero, or Next would return 0 forever; SplitMix gives four
    // different words even for seed 0.
    std::uint64_t x = seed;
    for (auto& s : _s)
        s = SplitMix(x);
}

std::uint64_t RandomGenerator::Next() {
    const std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

float RandomGenerator::Value() {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and never rounds up to 1.
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

float RandomGenerator::Range(float min, float max) {
    // An empty range takes no draw, so the sequence does not advance.
    if (max <= min) return min;
    // Closed interval: 2^24 + 1 evenly spaced values from min to max.
    const float u = static_cast<float>(Next() % 16777217ull) / 16777216.0f;
    return min + (max - min) * u;
}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first because the full int range spans 4294967295, which overflows int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

Vector2 RandomGenerator::InsideUnitCircle() {
    const float a = Value() * 2 * Pi;
    // Area grows with the radius squared; without the root, points would crowd the centre.
    const float r = std::sqrt(Value());
    return {r * std::cos(a), r * std::sin(a)};
}

Vector3 RandomGenerator::OnUnitSphere() {
    // Equal slices of z cover equal areas of a sphere, so a uniform z spreads points evenly.
    const float z = Range(-1.0f, 1.0f);
    const float a = Value() * 2 * Pi;
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 RandomGenerator::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

namespace Random {
RandomGenerator& Generator() {
    return World::Current().GetRandom();
}
float Value() {
    return Generator().Value();
}
float Range(float min, float max) {
    return Generator().Range(min, max);
}
int Range(int min, int maxExclusive) {
    return Generator().Range(min, maxExclusive);
}
Vector2 InsideUnitCircle() {
    return Generator().InsideUnitCircle();
}
Vector3 InsideUnitSphere() {
    return Generator().InsideUnitSphere();
}
} // namespace Random

} // namespace engine
