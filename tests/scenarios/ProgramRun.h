#pragma once
// Runs the built program as a user would and collects what it says.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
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

/// Runs the program with what it says kept in `folder`/out.txt, for a look after a failed test.
inline Outcome RunProgramIn(const std::string& flags, const std::filesystem::path& folder) {
    const std::filesystem::path said = folder / "out.txt";
    const std::string command = std::string(ZOO_BINARY_PATH) + " " + flags + " > " + said.string() + " 2>&1";
    const int status = std::system(command.c_str());
    Outcome out;
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(said);
    out.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return out;
}

/// A fresh folder under the temp folder that stays after the test, for a look at what a run left.
inline std::filesystem::path KeptFolder(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zoo-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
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

/// A JSON file the test expects to be there and whole.
inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

/// A JSON file that may be missing or damaged: then a discarded value (`is_discarded()`), not a throw.
inline nlohmann::json ReadJsonOrDiscarded(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

/// How often `what` appears in `text`.
inline std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

/// The lines of what the program said.
inline std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

/// The first `count` targets of a park's authored queue: the opening steps of a new game.
inline std::vector<std::string> OpeningTargets(const std::string& park, std::size_t count) {
    std::ifstream in(std::filesystem::path(ZOO_CONTENT_DIR) / park / "GameLoop.json");
    const nlohmann::json loop = nlohmann::json::parse(in);
    std::vector<std::string> out;
    for (const auto& t : loop["TargetsQueue"])
        if (out.size() < count) out.push_back(t.get<std::string>());
    return out;
}

/// A copy of the content under `folder` whose park plays `queue` instead of its authored target queue, for
/// tests of a step that comes late in the full game. Returns the flag that points the program at it.
inline std::string ContentWithQueue(const std::filesystem::path& folder, const std::string& park,
                                    const std::vector<std::string>& queue) {
    namespace fs = std::filesystem;
    const fs::path content = folder / "content";
    fs::remove_all(content);
    fs::copy(ZOO_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path loopFile = content / park / "GameLoop.json";
    nlohmann::json loop = nlohmann::json::parse(std::ifstream(loopFile));
    loop["TargetsQueue"] = queue;
    std::ofstream(loopFile) << loop.dump(2);
    return "--content " + content.string();
}

} // namespace scenario
