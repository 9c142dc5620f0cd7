/*
 * Stateless helpers for random draws, interpolation signs, axis vectors, layer tests and particle
 * stopping.
 */
#include "game/Extensions/Extensions.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEffect.h"
#include "game/Extensions/Range.h"

namespace game {

float Extensions::GetRandomValue(const Range& range) {
    // A Range of 2 to 5 draws from 2 to 6, fractions included.
    return engine::Random::Range(range.Min, range.Max + 1.0f);
}

int Extensions::GetSignForInterpolation(float current, float target) {
    return current < target ? 1 : -1;
}

engine::Vector3 Extensions::GetVector(VectorDirection direction) {
    switch (direction) {
    case VectorDirection::Right:
        return {1, 0, 0};
    case VectorDirection::Left:
        return {-1, 0, 0};
    case VectorDirection::Up:
        return {0, 1, 0};
    case VectorDirection::Down:
        return {0, -1, 0};
    case VectorDirection::Forward:
        return {0, 0, 1};
    case VectorDirection::Back:
        return {0, 0, -1};
    }
    return {0, 0, 0};
}

bool Extensions::CompareLayers(const engine::SceneObject& object, std::uint32_t mask) {
    const int layer = object.Layer();
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // match no mask. Layer 3 passes with mask 8 and fails with mask 4.
    if (layer < 0 || layer > 31) return false;
    return (mask & (1u << layer)) != 0;
}

void Extensions::DisableEmission(engine::ParticleEffect& effect) {
    effect.Stop(false);
}

} // namespace game
