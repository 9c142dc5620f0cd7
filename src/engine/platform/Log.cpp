/*
 * Holds the one sink that Log's calls share, built on first use.
 */
#include "engine/platform/Log.h"

namespace engine {

LogSink& Log::Sink() {
    static LogSink sink;
    return sink;
}

void Log::Reset() {
    LogSink& sink = Sink();
    sink.SetOutput({});
    sink.SetDevelopmentLogs(LogSink().DevelopmentLogs());
}

} // namespace engine
