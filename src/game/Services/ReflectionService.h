#pragma once

#include "engine/core/World.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Extensions/Extensions.h"
#include "game/Services/IRegistrable.h"
#include "game/Services/ServiceLocator.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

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
    /// Defined at the top of the game (Infrastructure/GameServices.cpp), the one place that knows every
    /// service class, so that this layer includes none of them.
    static const std::vector<ServiceType>& GetAllAutoRegisteredServices();

    /// The service types among T..., in that order.
    template <class... T> static std::vector<ServiceType> Collect() {
        std::vector<ServiceType> out;
        (CollectOne<T>(out), ...);
        return out;
    }

private:
    template <class T> static void CollectOne(std::vector<ServiceType>& out) {
        if constexpr (AutoRegisteredServiceType<T>) {
            ServiceType s;
            s.Id = ServiceTypeOf<T>();
            s.Name = T::ServiceName;
            s.IsComponent = Extensions::IsComponentType<T>();
            s.RegisterInto = [](engine::World& world) {
                if constexpr (std::is_base_of_v<engine::Component, T>) {
                    if (T* found = world.Scenes().template FindFirstActive<T>())
                        ServiceLocator::Register<T>(*found);
                    else
                        ServiceLocator::RegisterEmpty<T>();
                } else {
                    ServiceLocator::Register<T>(std::make_unique<T>());
                }
            };
            out.push_back(std::move(s));
        }
    }
};

} // namespace game
