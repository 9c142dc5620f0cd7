/*
 * Turns layer names into a query mask; NameToLayer's -1 for an unknown name becomes 0 in Of.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsLayers.h"

namespace engine {

std::uint32_t LayerMask::GetMask(const PhysicsLayers& layers, std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names)
        mask |= Of(layers.NameToLayer(name));
    return mask;
}

} // namespace engine
