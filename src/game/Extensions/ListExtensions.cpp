/*
 * Owns the generator that Shuffle calls advance, built on first use.
 */
#include "game/Extensions/ListExtensions.h"

namespace game {

std::mt19937& ListExtensions::Generator() {
    static std::mt19937 generator;
    return generator;
}

} // namespace game
