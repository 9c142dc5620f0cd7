/*
 * Turns the settings into a flat JSON object and back, using the member names as keys. Loading
 * starts from a default object and overwrites a field only when its stored value passes a check,
 * so one bad entry costs only that setting. Saving writes every field again, so keys it doesn't
 * know disappear from the file.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/Log.h"
#include "engine/platform/StorageWritten.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace engine {

PlayerPrefs PlayerPrefs::Load(const std::filesystem::path& file) {
    PlayerPrefs prefs;
    prefs.File = file;
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return prefs;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, a syntax error or empty text gives a discarded value, which
    // the next check catches.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("settings file " + file.string() + " is damaged; using the default settings");
        return prefs;
    }
    auto flag = [&j](const char* key, bool& out) {
        if (auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
    };
    auto size = [&j](const char* key, int& out, int min, int max) {
        if (auto it = j.find(key); it != j.end() && it->is_number_integer()) {
            // Compared at 64 bits before narrowing: 4294968576 would wrap to 1280 as a 32-bit int,
            // but here it exceeds the maximum and the default stays.
            const long long v = it->get<long long>();
            if (v >= min && v <= max) out = static_cast<int>(v);
        }
    };
    flag("Sound", prefs.Sound);
    flag("Music", prefs.Music);
    flag("Vibration", prefs.Vibration);
    flag("FullScreen", prefs.FullScreen);
    size("Width", prefs.Width, 160, 7680);
    size("Height", prefs.Height, 120, 4320);
    if (auto it = j.find("LastPark"); it != j.end() && it->is_string())
        prefs.LastPark = it->get<std::string>();
    return prefs;
}

bool PlayerPrefs::Save() const {
    if (File.empty()) return false;
    const nlohmann::json j = {{"Sound", Sound},           {"Music", Music}, {"Vibration", Vibration},
                              {"FullScreen", FullScreen}, {"Width", Width}, {"Height", Height},
                              {"LastPark", LastPark}};
    std::error_code ec;
    // An error here is not checked, because opening the temporary file then fails and reports it.
    if (File.has_parent_path()) std::filesystem::create_directories(File.parent_path(), ec);
    std::filesystem::path temp = File;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        // Pushes out buffered bytes so a write error shows in the check below; the inner scope
        // then closes the file before the rename.
        out.flush();
        if (!out) {
            Log::Warning("cannot write the settings file " + temp.string());
            return false;
        }
    }
    std::filesystem::rename(temp, File, ec);
    if (ec) {
        Log::Warning("cannot write the settings file " + File.string() + ": " + ec.message());
        return false;
    }
    StorageWritten();
    return true;
}

} // namespace engine
