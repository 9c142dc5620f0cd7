#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace game {

/// Helpers on lists: add once, pick at random, shuffled copy.
class ListExtensions {
public:
    /// Appends `value` unless the list holds it already; true when it was added.
    template <class T> static bool AddIfNotExists(std::vector<T>& list, const T& value) {
        if (std::find(list.begin(), list.end(), value) != list.end()) return false;
        list.push_back(value);
        return true;
    }
    /// An element at a uniform random index (the engine's random source). The list must not be empty.
    template <class T> static const T& GetRandomValue(const std::vector<T>& list) {
        ZOO_ASSERT(!list.empty(), "GetRandomValue of an empty list");
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    /// A shuffled copy (Fisher-Yates from the end); the input is left as it is.
    template <class T> static std::vector<T> Shuffle(const std::vector<T>& list) {
        std::vector<T> copy = list;
        std::size_t n = copy.size();
        while (n > 1) {
            const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(Generator());
            --n;
            std::swap(copy[k], copy[n]);
        }
        return copy;
    }
    /// The generator Shuffle draws from: one for the process, default-seeded so headless runs repeat.
    static std::mt19937& Generator();
};

} // namespace game
