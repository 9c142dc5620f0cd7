#pragma once

#include "game/Logic/TriggerListenerCore.h"

namespace game {

/// The listener of a zone: every zone of the game is a trigger volume with one of these beside it; the
/// zone's owner subscribes to Entered / Canceled and decides who counts.
class TriggerListener final : public TriggerListenerCore {};

} // namespace game
