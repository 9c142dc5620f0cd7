#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Text of a level as written to the output: "info", "warning", "error".
std::string_view LogLevelName(LogLevel level);

/// Where development logging goes. Thread-safe: the navigation worker logs too.
/// Info lines are development chatter and can be switched off (release builds); warnings and errors always
/// go out.
class LogSink {
public:
    using Output = std::function<void(LogLevel, std::string_view)>;

    LogSink(); ///< writes to stderr; development logs on unless built with NDEBUG

    void Write(LogLevel level, std::string_view message);

    void SetOutput(Output output); ///< an empty output restores stderr
    void SetDevelopmentLogs(bool enabled);
    bool DevelopmentLogs() const;

    static void WriteToStderr(LogLevel level, std::string_view message);

private:
    mutable std::mutex _mutex;
    Output _output;
    bool _developmentLogs;
};

} // namespace engine
