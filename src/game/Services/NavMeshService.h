#pragma once

#include "engine/core/Component.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"

namespace game {

/// The navigation mesh service (built and rebuilt by the navigation code).
class NavMeshService : public engine::Component, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "NavMeshService";
};

} // namespace game
