#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Progression statuses, in the analytics service's order: its own four, then the game's three.
enum class ProgressionStatus { Undefined, Start, Complete, Fail, TargetPassed, NewTarget, Money };

std::string_view ProgressionStatusName(ProgressionStatus status); ///< "Undefined", "Start", ..., "Money"

/// One event as sent: a progression event has a status, a design event does not.
struct AnalyticsEvent {
    enum class Kind { Progression, Design };
    Kind Type = Kind::Design;
    ProgressionStatus Status = ProgressionStatus::Undefined;
    std::string Name;
    double Time = 0.0; ///< from the clock, seconds

    bool operator==(const AnalyticsEvent&) const = default;
};

/// Where the game's analytics events go: kept in memory for tests unless told not to and, once opened on
/// a file (--events-out), written there as one JSON object a line, flushed line by line so a killed run
/// keeps every event it sent. The program keeps none: a long run's memory stays flat.
class AnalyticsSink {
public:
    using Clock = std::function<double()>;

    AnalyticsSink() = default;
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    /// Creates or truncates the file. False with one line in `error` if it cannot be opened.
    bool Open(const std::filesystem::path& path, std::string* error);
    void Close();

    void SetClock(Clock clock) { _clock = std::move(clock); } ///< game time; events read 0 without one

    void ProgressionEvent(ProgressionStatus status, std::string_view name);
    void DesignEvent(std::string_view name);

    /// Whether events are kept for Events() (the default); off, they only go to the file.
    void KeepEvents(bool keep) {
        _keep = keep;
        if (!keep) _events = {};
    }
    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    void ClearEvents() { _events.clear(); }

    /// Whether writing to the events file failed (said once in the log when it did).
    bool WriteFailed() const { return _writeFailed; }

    static std::string ToJsonLine(const AnalyticsEvent& event); ///< without the line break

private:
    void Record(AnalyticsEvent event);

    std::vector<AnalyticsEvent> _events;
    Clock _clock;
    std::FILE* _file = nullptr;
    std::filesystem::path _path;
    bool _writeFailed = false;
    bool _keep = true;
};

} // namespace engine
