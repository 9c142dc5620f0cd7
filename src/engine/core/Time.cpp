/*
 * Forwards to the Time of whichever world is current.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
Time& Time::Get() {
    return World::Current().GetTime();
}
} // namespace engine
