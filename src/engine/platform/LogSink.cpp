/*
 * Drops Info messages while development logs are off and passes the rest to the installed output,
 * or to stderr when there is none. One mutex guards both settings.
 */
#include "engine/platform/LogSink.h"

#include "engine/platform/RichText.h"

#include <cstdio>
#include <unistd.h>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

LogSink::LogSink()
#ifdef NDEBUG
    : _developmentLogs(false)
#else
    : _developmentLogs(true)
#endif
{
}

void LogSink::Write(LogLevel level, std::string_view message) {
    // The lock stays held while the output runs, so an output must not log to this sink or change
    // its settings: the mutex is not recursive.
    std::lock_guard lock(_mutex);
    if (level == LogLevel::Info && !_developmentLogs) return;
    if (_output)
        _output(level, message);
    else
        WriteToStderr(level, message);
}

void LogSink::SetOutput(Output output) {
    std::lock_guard lock(_mutex);
    _output = std::move(output);
}

void LogSink::SetDevelopmentLogs(bool enabled) {
    std::lock_guard lock(_mutex);
    _developmentLogs = enabled;
}

bool LogSink::DevelopmentLogs() const {
    std::lock_guard lock(_mutex);
    return _developmentLogs;
}

void LogSink::WriteToStderr(LogLevel level, std::string_view message) {
    std::string line;
    // The longest level name adds 7 characters, the separator 2 and the newline 1, so 12 covers
    // what is put around the message; colour codes may still grow it.
    line.reserve(message.size() + 12);
    // Development logs carry rich-text colour tags: colours on a terminal, plain text elsewhere.
    static const bool terminal = isatty(fileno(stderr)) == 1;
    line.append(LogLevelName(level)).append(": ").append(RenderRichText(message, terminal)).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace engine
