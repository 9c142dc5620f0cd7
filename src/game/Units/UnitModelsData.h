#pragma once

#include "engine/core/Template.h"

#include <vector>

namespace game {

/// Unit model templates; spawners pick one at random.
struct UnitModelsData {
    std::vector<engine::Template> Models;
};

} // namespace game
