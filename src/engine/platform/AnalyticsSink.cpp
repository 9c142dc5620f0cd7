/*
 * Turns progression and design events into records stamped with the clock's time, writes them to
 * the open file as JSON lines and, if asked, keeps them in memory. Both event methods go through
 * Record, which also works with no file open. Events recorded before Open succeeds are not written
 * to the file afterwards.
 */
#include "engine/platform/AnalyticsSink.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Undefined:
        return "Undefined";
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    case ProgressionStatus::TargetPassed:
        return "TargetPassed";
    case ProgressionStatus::NewTarget:
        return "NewTarget";
    case ProgressionStatus::Money:
        return "Money";
    }
    return "Undefined";
}

AnalyticsSink::~AnalyticsSink() {
    Close();
}

bool AnalyticsSink::Open(const std::filesystem::path& path, std::string* error) {
    Close();
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        if (error) *error = "events file " + path.string() + ": cannot open it: " + std::strerror(errno);
        return false;
    }
    _path = path;
    // A failure belongs to one file, so a newly opened one starts with writing allowed again.
    _writeFailed = false;
    return true;
}

void AnalyticsSink::Close() {
    if (_file) std::fclose(_file);
    _file = nullptr;
}

void AnalyticsSink::ProgressionEvent(ProgressionStatus status, std::string_view name) {
    Record({AnalyticsEvent::Kind::Progression, status, std::string(name), 0.0});
}

void AnalyticsSink::DesignEvent(std::string_view name) {
    Record({AnalyticsEvent::Kind::Design, ProgressionStatus::Undefined, std::string(name), 0.0});
}

std::string AnalyticsSink::ToJsonLine(const AnalyticsEvent& event) {
    // Fields in a fixed order so the files diff well between runs.
    nlohmann::ordered_json j;
    if (event.Type == AnalyticsEvent::Kind::Progression) {
        j["type"] = "progression";
        j["status"] = ProgressionStatusName(event.Status);
    } else {
        j["type"] = "design";
    }
    j["name"] = event.Name;
    j["time"] = event.Time;
    // The replace handler puts U+FFFD in place of invalid UTF-8 in a name; the default handler
    // would throw here.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsSink::Record(AnalyticsEvent event) {
    event.Time = _clock ? _clock() : 0.0;
    if (_file && !_writeFailed) {
        std::string line = ToJsonLine(event);
        line.push_back('\n');
        // The first failed write or flush stops writing until another file is opened, so a full
        // disk logs one error and not one per event. Keeping events in memory goes on regardless.
        if (std::fwrite(line.data(), 1, line.size(), _file) != line.size() || std::fflush(_file) != 0) {
            _writeFailed = true;
            Log::Error("events file " + _path.string() + ": cannot write: " + std::strerror(errno));
        }
    }
    // This comes last because the move empties the event that the line above was built from.
    if (_keep) _events.push_back(std::move(event));
}

} // namespace engine
