#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

class PhysicsLayers;

/// Bit masks of physics layers (bit n stands for layer n), as the queries take them.
class LayerMask {
public:
    static constexpr std::uint32_t Everything = 0xFFFFFFFFu;
    static constexpr std::uint32_t Nothing = 0u;

    /// The mask of one layer; 0 for a layer outside 0..31.
    static constexpr std::uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    static constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Of(layer)) != 0; }
    /// The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(const PhysicsLayers& layers, std::initializer_list<std::string_view> names);
};

} // namespace engine
