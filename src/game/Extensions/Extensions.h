#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/Extensions/VectorDirection.h"

#include <cstdint>
#include <type_traits>

namespace engine {
class SceneObject;
class ParticleEffect;
} // namespace engine

namespace game {

struct Range;

/// Small helpers many parts of the game share.
class Extensions {
public:
    /// Uniform from range.Min to range.Max + 1 (both ends can come up), from the engine's random source.
    static float GetRandomValue(const Range& range);
    /// +1 if current < target, otherwise -1 (equal values give -1).
    static int GetSignForInterpolation(float current, float target);
    /// The unit vector of a direction; any other value gives zero.
    static engine::Vector3 GetVector(VectorDirection direction);
    /// Whether the bit of the object's physics layer is set in the mask.
    static bool CompareLayers(const engine::SceneObject& object, std::uint32_t mask);
    /// Stops new particles; those alive finish.
    static void DisableEmission(engine::ParticleEffect& effect);

    /// Whether T is a component type (services found among scene objects).
    template <class T> static constexpr bool IsComponentType() {
        return std::is_base_of_v<engine::Component, T>;
    }
};

} // namespace game
