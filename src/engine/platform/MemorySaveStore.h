#pragma once

#include "engine/platform/ISaveStore.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

/// A save store that lives in memory only, with the same typed semantics as the file store. For tests and
/// for runs that must not touch the player's saves.
class MemorySaveStore final : public ISaveStore {
public:
    bool Exists(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::optional<SaveValue> Read(std::string_view key) const override;
    std::vector<std::pair<std::string, SaveValue>> Entries() const override;

    /// Puts a raw value in place, as a damaged or old save would hold it (tests).
    void Inject(std::string_view key, SaveValue value) { Write(key, value); }

protected:
    void Write(std::string_view key, const SaveValue& value) override;

private:
    std::map<std::string, SaveValue, std::less<>> _values;
};

} // namespace engine
