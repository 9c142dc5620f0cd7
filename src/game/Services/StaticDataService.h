#pragma once

#include "engine/core/Object.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"

namespace game {

/// Holds its place in the registry; it has no state and no behaviour.
class StaticDataService : public engine::Object, public IRegistrable {
public:
    using Attribute = AutoRegisteredService;
    static constexpr const char* ServiceName = "StaticDataService";
};

} // namespace game
