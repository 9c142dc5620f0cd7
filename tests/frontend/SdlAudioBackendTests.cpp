#include "engine/platform/Log.h"
#include "frontend/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Everything written to the stderr file descriptor while alive (the sound libraries write there
// directly, not through our log).
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        _file = std::tmpfile();
        _saved = dup(STDERR_FILENO);
        dup2(fileno(_file), STDERR_FILENO);
    }
    ~StderrCapture() {
        Stop();
        std::fclose(_file);
    }
    std::string Stop() {
        if (_saved >= 0) {
            std::fflush(stderr);
            dup2(_saved, STDERR_FILENO);
            close(_saved);
            _saved = -1;
        }
        std::string text;
        std::rewind(_file);
        for (int c; (c = std::fgetc(_file)) != EOF;)
            text.push_back(static_cast<char>(c));
        return text;
    }

private:
    std::FILE* _file = nullptr;
    int _saved = -1;
};

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Log::Reset(); }
};

// Without a sound card (as on CI) the device stays closed and the player reads one line of ours; with
// one it opens quietly. Either way nothing else reaches the terminal.
TEST_F(SdlAudioBackendTest, OpeningSaysAtMostOneLineOfOurs) {
    std::vector<std::string> lines;
    engine::Log::Sink().SetOutput([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    std::string stray;
    bool opened = false;
    {
        StderrCapture capture;
        frontend::SdlAudioBackend audio;
        opened = audio.Open();
        EXPECT_EQ(audio.IsOpen(), opened);
        audio.Close();
        EXPECT_FALSE(audio.IsOpen());
        stray = capture.Stop();
    }
    EXPECT_EQ(stray, "");
    if (opened) {
        EXPECT_TRUE(lines.empty());
    } else {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("sound: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("playing silently"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    }
}

} // namespace
