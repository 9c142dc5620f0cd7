#pragma once

#include "engine/core/Component.h"

namespace game {

/// Starts the rotation effect beside it on the first frame (a sign or a prop that turns for good).
class StartSpin final : public engine::Component {
public:
    void Start() override;
};

} // namespace game
