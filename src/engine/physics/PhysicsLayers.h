#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The 32 physics layers: their names and which pairs of layers meet (for triggers, solid contacts and
/// the character controller). Layer 0 is "Default"; every pair meets until content says otherwise.
/// The matrix is symmetric: setting (a, b) sets (b, a).
class PhysicsLayers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;

    PhysicsLayers();

    /// Names a layer. Names are unique and not empty; a layer can be renamed. Asserts on misuse.
    void SetLayerName(int layer, std::string name);
    /// The layer with this name, or -1 when no layer has it.
    int NameToLayer(std::string_view name) const;
    /// The layer's name, or "" when it has none (or is out of range).
    const std::string& LayerToName(int layer) const;

    /// Whether objects on these layers meet. Layers outside 0..31 meet nothing.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    void IgnoreLayerCollision(int a, int b, bool ignore = true) { SetLayersCollide(a, b, !ignore); }
    /// Bit n is set when `layer` meets layer n.
    std::uint32_t CollisionMask(int layer) const;
    /// Every pair meets again.
    void ResetMatrix();

    static bool IsValid(int layer) { return layer >= 0 && layer < Count; }

private:
    std::array<std::string, Count> _names;
    std::array<std::uint32_t, Count> _matrix;
};

} // namespace engine
