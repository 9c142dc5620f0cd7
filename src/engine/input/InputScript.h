#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Timed stick moves and taps for --input-script: JSON lines such as
///     {"at": 1.5, "stick": [1, 0]}     the stick is held there from 1.5 s of game time on
///     {"at": 4.0, "tap": "BuyButton"}  a tap on the UI element of that name
///     {"at": 6.0, "walkTo": "WildArea.WestMeadow"} or {"at": 6.0, "walkTo": [12, -4]}
///                                      steer to that named place or ground point (x, z) and let go there
/// Blank lines and lines starting with # are skipped; times never go backwards.
class InputScript {
public:
    struct Entry {
        float At = 0.0f; ///< game time, seconds
        std::optional<glm::vec2> Stick;
        std::optional<std::string> Tap;
        std::optional<std::string> WalkToPlace; ///< a named place of the park
        std::optional<glm::vec2> WalkToPoint;   ///< a ground point (x, z)
        bool WalksTo() const { return WalkToPlace || WalkToPoint; }
        int Line = 0; ///< in the file, from 1
    };

    static constexpr std::size_t MaxFileBytes = 64u << 20; ///< a script of a few million lines

    /// Reads the file (a regular file only: a pipe or a folder is refused). On a bad line gives nothing and
    /// one line in `error`: "input script FILE:LINE: what is wrong".
    static std::optional<InputScript> Load(const std::filesystem::path& path, std::string* error);
    static std::optional<InputScript> Parse(std::istream& in, std::string_view fileName, std::string* error);
    static std::optional<InputScript> Parse(std::string_view text, std::string_view fileName,
                                            std::string* error);

    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

} // namespace engine
