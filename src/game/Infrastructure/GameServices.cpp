#include "game/Services/ReflectionService.h"

#include "game/Infrastructure/SceneLoader.h"
#include "game/Logging/MyDebugUIService.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/HapticService.h"
#include "game/Services/InputService.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/SfxPlayService.h"
#include "game/Services/StaticDataService.h"
#include "game/Services/TimeService.h"
#include "game/UI/Menu/Menu.h"

namespace game {

// Every class that may be a service. Only those with both marks make it into the set.
const std::vector<ServiceType>& ReflectionService::GetAllAutoRegisteredServices() {
    static const std::vector<ServiceType> all =
        Collect<Menu, CoroutineService, HapticService, InputService, NavMeshService, SfxPlayService,
                StaticDataService, TimeService, SceneLoader, MyDebugUIService>();
    return all;
}

} // namespace game
