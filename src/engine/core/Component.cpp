/*
 * Passes a component's enabling and routine calls on to its world, with the component itself as
 * the routines' owner.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::Name() const {
    return _owner->Name();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_owner) _owner->GetWorld().TouchStructure();
    // Before Awake, during a build or once destruction is pending, only the flag and the structure
    // mark change; the world is not asked to switch the component.
    if (!_awoken || _awaitingBuild || _pendingDestroy) return;
    GetWorld().SetComponentActive(*this, enabled && _owner->ActiveInHierarchy());
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle& handle) {
    GetWorld().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
    GetWorld().Routines().StopAll(*this);
}

} // namespace engine
