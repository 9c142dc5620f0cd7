#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>

namespace game {

/// A line of on-screen development text with its colour (drawn by the front end's debug overlay).
class DebugLabel : public engine::Component {
public:
    std::string Text;
    engine::Vector4 Color{1, 1, 1, 1};
};

} // namespace game
