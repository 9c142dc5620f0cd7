#pragma once

#include "engine/platform/LogSink.h"

#include <string_view>

namespace engine {

/// The process-wide logging access point the whole engine and game write through.
class Log {
public:
    static void Info(std::string_view message) { Sink().Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Sink().Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Sink().Write(LogLevel::Error, message); }

    static LogSink& Sink();
    /// Back to stderr with the build's default for development logs (tests call this in TearDown).
    static void Reset();
};

} // namespace engine
