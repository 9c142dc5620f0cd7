#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// A stable identity of a scene object across runs (save keys, spawn points).
class UniqueId : public engine::Component {
public:
    UniqueId() = default;
    explicit UniqueId(std::string id) : Id(std::move(id)) {}
    std::string Id;
};

} // namespace game
