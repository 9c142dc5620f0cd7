/*
 * Checks what the log and haptic sinks let through when switched, replaced or reset. The log sink
 * is shared by the whole program, so changes to it outlast a statement and have to be undone.
 */
#include "TestSupport.h"

#include "engine/platform/HapticSink.h"
#include "engine/platform/RecordingHapticSink.h"

namespace engine {
namespace {

TEST(Log, ReleaseSwitchSilencesOnlyDevelopmentLogs) {
    test::LogCapture log;
    Log::Sink().SetDevelopmentLogs(false);
    Log::Info("hidden");
    Log::Warning("w");
    Log::Error("e");
    Log::Sink().SetDevelopmentLogs(true);
    Log::Info("shown");
    ASSERT_EQ(log.Lines.size(), 3u);
    EXPECT_EQ(log.Lines[0].Level, LogLevel::Warning);
    EXPECT_EQ(log.Lines[1].Level, LogLevel::Error);
    EXPECT_EQ(log.Lines[2].Text, "shown");
}

TEST(Log, ResetRestoresTheDefaultOutput) {
    std::vector<std::string> seen;
    // Receives the bare text; the "warning: " prefix and the line break come from the default
    // output.
    Log::Sink().SetOutput([&](LogLevel, std::string_view t) { seen.emplace_back(t); });
    Log::Warning("captured");
    Log::Reset();
    // Capturing must start before the second warning, or its text would go to the real stderr.
    testing::internal::CaptureStderr();
    Log::Warning("to stderr");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen, std::vector<std::string>{"captured"});
    EXPECT_EQ(err, "warning: to stderr\n");
}

TEST(HapticSink, SwitchOffEmitsNothing) {
    RecordingHapticSink haptics;
    haptics.Emphasis(0.09f, 0.05f);
    haptics.SetEnabled(false);
    EXPECT_FALSE(haptics.IsEnabled());
    // Dropped, not held back: switching on again does not bring it out.
    haptics.Emphasis(0.5f, 0.65f);
    haptics.SetEnabled(true);
    haptics.Emphasis(0.3f, 1.0f);
    EXPECT_EQ(haptics.Emitted(), (std::vector<RecordingHapticSink::Entry>{{0.09f, 0.05f}, {0.3f, 1.0f}}));
}

} // namespace
} // namespace engine
