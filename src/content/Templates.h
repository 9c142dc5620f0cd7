#pragma once

#include "engine/core/Template.h"

namespace content {

/// The templates the game's own start-up code instantiates.
struct Templates {
    /// A root carrying a SceneLoader (what a Bootstrapper outside the bootstrap scene loads it with).
    static const engine::Template& SceneLoader();
    /// One line of on-screen development text (MyDebugUIService).
    static const engine::Template& DebugLabel();
};

} // namespace content
