#pragma once

#include "app/Options.h"

namespace app {
/// Sets up the platform services, the world and the park, runs the frame loop and cleans up.
int Run(const Options& options);
} // namespace app
