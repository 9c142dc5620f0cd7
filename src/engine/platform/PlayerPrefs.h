#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// The player's own settings, kept in a small JSON file beside the saves and apart from the progress: a
/// new game or a wipe leaves them alone. A missing or damaged file gives the defaults (with one warning
/// for a damaged one), so it can never stop the game.
struct PlayerPrefs {
    bool Sound = true;
    bool Music = true;
    bool Vibration = true;
    bool FullScreen = false;
    int Width = 1280;
    int Height = 720;
    std::string LastPark; ///< the park played last ("" before the first run)

    std::filesystem::path File; ///< where Save writes; empty: nothing is written

    /// Reads `file` (and remembers it for Save). Unknown or out-of-range fields keep their defaults.
    static PlayerPrefs Load(const std::filesystem::path& file);
    /// Writes the whole file through a temporary copy and a rename, so a crash leaves the old or the new
    /// file, never half of one. False (with one warning) when the folder cannot be written.
    bool Save() const;
};

} // namespace engine
