/*
 * Keeps layer names beside a bit matrix with one row per layer. SetLayersCollide writes both rows
 * of a pair, so a lookup needs only one. Setters assert on a bad layer, while lookups answer with
 * -1, an empty name, false or 0.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Assert.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
    _names[Default] = "Default";
    // The matrix has no initializer, so its rows hold no defined value before this.
    ResetMatrix();
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
    ZOO_ASSERT(IsValid(layer), "physics layer out of range 0..31");
    ZOO_ASSERT(!name.empty(), "a physics layer name may not be empty");
    const int existing = NameToLayer(name);
    ZOO_ASSERT(existing < 0 || existing == layer, "physics layer name used twice");
    _names[static_cast<std::size_t>(layer)] = std::move(name);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (_names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return IsValid(layer) ? _names[static_cast<std::size_t>(layer)] : none;
}

bool PhysicsLayers::LayersCollide(int a, int b) const {
    if (!IsValid(a) || !IsValid(b)) return false;
    return (_matrix[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsLayers::SetLayersCollide(int a, int b, bool collide) {
    ZOO_ASSERT(IsValid(a) && IsValid(b), "physics layer out of range 0..31");
    // For layers 3 and 5, this changes bit 5 of row 3, then bit 3 of row 5.
    auto set = [collide](std::uint32_t& row, int bit) {
        if (collide)
            row |= 1u << bit;
        else
            row &= ~(1u << bit);
    };
    set(_matrix[static_cast<std::size_t>(a)], b);
    set(_matrix[static_cast<std::size_t>(b)], a);
}

std::uint32_t PhysicsLayers::CollisionMask(int layer) const {
    return IsValid(layer) ? _matrix[static_cast<std::size_t>(layer)] : 0u;
}

void PhysicsLayers::ResetMatrix() {
    _matrix.fill(0xFFFFFFFFu);
}

} // namespace engine
