#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace engine {

/// Warnings that may come back every frame (a script tapping a button that is not there): each distinct
/// line goes to the log the first time, later repeats are only counted, and Flush writes one line with the
/// count for every line that came back. At most `maxDistinct` lines are tracked; further distinct lines
/// are counted together.
class RepeatedWarnings {
public:
    explicit RepeatedWarnings(std::size_t maxDistinct = 100) : _maxDistinct(maxDistinct) {}
    ~RepeatedWarnings() { Flush(); }
    RepeatedWarnings(const RepeatedWarnings&) = delete;
    RepeatedWarnings& operator=(const RepeatedWarnings&) = delete;

    void Warn(const std::string& line);
    /// Writes the counts of the repeated lines and starts over.
    void Flush();

private:
    std::size_t _maxDistinct;
    std::map<std::string, long long> _seen;
    long long _untracked = 0;
};

} // namespace engine
