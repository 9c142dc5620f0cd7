#pragma once

#include <atomic>
#include <cstddef>

namespace engine {

/// A small number of its own for each type asked about within a family, counted from 0: tables looked up
/// by type every frame (systems, scene searches) index a vector with it instead of hashing type names.
template <class Family> std::size_t NewTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

template <class Family, class T> std::size_t TypeSlot() {
    static const std::size_t slot = NewTypeSlot<Family>();
    return slot;
}

} // namespace engine
