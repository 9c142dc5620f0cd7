#pragma once
// Runs the built program as a user would and collects what it says.

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace scenario {

struct Outcome {
    int code = -1;
    std::string output; ///< stdout and stderr together
    std::string FirstLine() const { return output.substr(0, output.find('\n')); }
};

inline Outcome RunProgram(const std::string& flags) {
    const std::string command = std::string(ZOO_BINARY_PATH) + " " + flags + " 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        out.output += buffer.data();
    const int status = pclose(pipe);
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

/// A fresh folder under the temp folder, removed again at the end of its scope.
struct TempFolder {
    std::filesystem::path Path;
    explicit TempFolder(const std::string& name)
        : Path(std::filesystem::temp_directory_path() / ("zoo-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
};

} // namespace scenario
