/*
 * Passes a warning line to the log once and counts its repeats until Flush.
 */
#include "engine/platform/RepeatedWarnings.h"

#include "engine/platform/Log.h"

namespace engine {

void RepeatedWarnings::Warn(const std::string& line) {
    if (auto it = _seen.find(line); it != _seen.end()) {
        ++it->second;
        return;
    }
    // Lines already tracked are matched above, so a full map still counts their repeats; only new
    // lines land in the shared total.
    if (_seen.size() >= _maxDistinct) {
        ++_untracked;
        return;
    }
    _seen.emplace(line, 1);
    Log::Warning(line);
}

void RepeatedWarnings::Flush() {
    for (const auto& [line, count] : _seen)
        if (count > 1) Log::Warning(line + " (" + std::to_string(count) + " times in all)");
    if (_untracked > 0)
        Log::Warning(std::to_string(_untracked) + " more warnings of other kinds like the ones above");
    _seen.clear();
    _untracked = 0;
}

} // namespace engine
