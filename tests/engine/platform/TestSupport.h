#pragma once

#include "engine/platform/Log.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::test {

/// Collects what goes through the engine log for one test and puts the log back afterwards.
class LogCapture {
public:
    struct Line {
        LogLevel Level;
        std::string Text;
    };
    LogCapture() {
        Log::Sink().SetOutput([this](LogLevel level, std::string_view text) {
            Lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { Log::Reset(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const Line& l : Lines)
            if (l.Level == LogLevel::Warning) out.push_back(l.Text);
        return out;
    }
    std::vector<Line> Lines;
};

/// A fresh folder under the temp dir, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zoo-platform-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path Path;
};

} // namespace engine::test
