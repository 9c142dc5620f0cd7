#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class ISaveStore;

/// The snapshot written at exit for --state-out: {"save": every key and value, "runtime": {...}}. Game code
/// registers named providers for the runtime part (what is on screen, counts, positions).
class StateOut {
public:
    using Provider = std::function<nlohmann::json()>;

    /// Registers or replaces the provider under that name (a reloaded scene registers again).
    void RegisterProvider(const std::string& name, Provider provider);
    void UnregisterProvider(const std::string& name);
    bool HasProvider(const std::string& name) const { return _providers.count(name) != 0; }

    nlohmann::json Build(const ISaveStore& store) const;
    /// Writes the snapshot through a temporary file and a rename, so a reader never sees half a file.
    /// False with one line in `error` on failure.
    bool Write(const std::filesystem::path& path, const ISaveStore& store, std::string* error) const;

private:
    std::map<std::string, Provider> _providers;
};

} // namespace engine
