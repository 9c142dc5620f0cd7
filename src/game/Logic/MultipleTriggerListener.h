#pragma once

#include "game/Logic/TriggerListenerCore.h"

namespace game {

/// Behaves exactly like TriggerListener; a separate type so scene wiring can tell a second listener on
/// the same object apart from the zone's own.
class MultipleTriggerListener final : public TriggerListenerCore {};

} // namespace game
