/*
 * Holds the registry's state behind the templates in the header. Initialize empties it and lets
 * each service type register itself through Add, and lookups scan the entries by type id.
 */
#include "game/Services/ServiceLocator.h"

#include "engine/core/World.h"
#include "game/Services/ReflectionService.h"

namespace game {

namespace {
struct Registry {
    std::vector<ServiceLocator::Entry> entries;
    bool initialized = false;
    // Throw-away instances handed out before Initialize; kept so nothing a caller holds dangles.
    std::vector<std::unique_ptr<engine::Object>> detached;
};
Registry& State() {
    static Registry r;
    return r;
}
} // namespace

void ServiceLocator::Initialize() {
    Initialize(engine::World::Current());
}

void ServiceLocator::Initialize(engine::World& world) {
    Clear();
    for (const ServiceType& type : ReflectionService::GetAllAutoRegisteredServices()) {
        if (IsRegistered(type.Id)) continue;
        type.RegisterInto(world);
    }
    // Set last: until then Get still returns detached instances, even to a service constructed
    // during the loop.
    State().initialized = true;
}

bool ServiceLocator::Initialized() {
    return State().initialized;
}

void ServiceLocator::Clear() {
    // Destroys the plain services the entries own. Detached instances stay, since callers may
    // still hold them.
    State().entries.clear();
    State().initialized = false;
}

const std::vector<ServiceLocator::Entry>& ServiceLocator::Services() {
    return State().entries;
}

const ServiceLocator::Entry* ServiceLocator::Find(ServiceTypeId type) {
    for (const Entry& e : State().entries)
        if (e._type == type) return &e;
    return nullptr;
}

void ServiceLocator::Add(Entry entry) {
    // The first registration wins. A rejected entry is destroyed on return, along with any service
    // it owns.
    if (Find(entry._type)) return;
    State().entries.push_back(std::move(entry));
}

void ServiceLocator::KeepDetached(std::unique_ptr<engine::Object> instance) {
    State().detached.push_back(std::move(instance));
}

} // namespace game
