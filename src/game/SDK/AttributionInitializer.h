#pragma once

#include "engine/core/Component.h"

namespace game {

/// Starts the attribution SDK at launch and reports the app as activated.
class AttributionInitializer : public engine::Component {
public:
    void Awake() override;
};

} // namespace game
