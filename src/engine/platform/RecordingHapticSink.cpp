/*
 * Appends each emitted amplitude and frequency to a list, in order.
 */
#include "engine/platform/RecordingHapticSink.h"

namespace engine {

void RecordingHapticSink::Emit(float amplitude, float frequency) {
    _emitted.push_back({amplitude, frequency});
}

} // namespace engine
