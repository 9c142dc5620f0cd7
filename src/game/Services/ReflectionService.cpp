/*
 * Turns a compile-time list of classes into run-time records that ServiceLocator loops over to
 * fill its registry. Collect makes one record for each class that passes the concept, and
 * CollectAll runs it over the list. The result is built on the first request and reused from then
 * on.
 */
#include "game/Services/ReflectionService.h"

#include "engine/core/World.h"
#include "game/Attributes/AutoRegisteredService.h"
#include "game/Extensions/Extensions.h"
#include "game/Infrastructure/SceneLoader.h"
#include "game/Logging/MyDebugUIService.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/HapticService.h"
#include "game/Services/IRegistrable.h"
#include "game/Services/InputService.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/SfxPlayService.h"
#include "game/Services/StaticDataService.h"
#include "game/Services/TimeService.h"
#include "game/UI/Menu/Menu.h"

namespace game {

namespace {

// Holds no data; an empty value of it lets CollectAll deduce the types.
template <class... T> struct TypeList {};

// Every class that may be a service. Only those with both marks make it into the set.
using Candidates = TypeList<Menu, CoroutineService, HapticService, InputService, NavMeshService,
                            SfxPlayService, StaticDataService, TimeService, SceneLoader, MyDebugUIService>;

template <class T> void Collect(std::vector<ServiceType>& out) {
    // For a class that fails the concept the body is discarded, so such a class needs no
    // ServiceName.
    if constexpr (AutoRegisteredServiceType<T>) {
        ServiceType s;
        s.Id = ServiceTypeOf<T>();
        s.Name = T::ServiceName;
        s.IsComponent = Extensions::IsComponentType<T>();
        // The type is fixed inside the lambda, so the caller needs only a world. The search runs
        // at each call, which keeps the cached list usable when the registry is filled again from
        // other scenes.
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

template <class... T> std::vector<ServiceType> CollectAll(TypeList<T...>) {
    std::vector<ServiceType> out;
    (Collect<T>(out), ...);
    return out;
}

} // namespace

const std::vector<ServiceType>& ReflectionService::GetAllAutoRegisteredServices() {
    static const std::vector<ServiceType> all = CollectAll(Candidates{});
    return all;
}

} // namespace game
