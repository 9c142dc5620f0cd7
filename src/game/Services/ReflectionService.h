#pragma once

#include "game/Attributes/AutoRegisteredService.h"
#include "game/Services/IRegistrable.h"
#include "game/Services/ServiceLocator.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace game {

/// A service class: it implements IRegistrable and carries the AutoRegisteredService marker.
template <class T>
concept AutoRegisteredServiceType =
    std::is_base_of_v<IRegistrable, T> && HasAutoRegisteredServiceAttribute<T>;

/// One service type of the registry: how to tell it and how to fill its entry.
struct ServiceType {
    ServiceTypeId Id = nullptr;
    std::string_view Name;
    bool IsComponent = false;
    /// Registers the type: a component service from the first active instance among the world's loaded
    /// scenes (an empty entry if none), a plain service as a new instance.
    std::function<void(engine::World&)> RegisterInto;
};

/// The set of service types: every class on the registration list that both implements IRegistrable and
/// carries the AutoRegisteredService marker. Built at compile time, no run-time type information.
class ReflectionService {
public:
    static const std::vector<ServiceType>& GetAllAutoRegisteredServices();
};

} // namespace game
