#pragma once

#include <cstdlib>
#include <string>

namespace e2e {

/// The program that plays the whole parks: ZOO_PLAYTHROUGH_BINARY when set (./run test plays them in the
/// Release build, many times faster than the sanitizers' build), else the one built beside these tests.
inline std::string PlayedProgram() {
    const char* chosen = std::getenv("ZOO_PLAYTHROUGH_BINARY");
    return chosen && *chosen ? chosen : ZOO_BINARY_PATH;
}

} // namespace e2e
