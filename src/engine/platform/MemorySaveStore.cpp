/*
 * Keeps saved values in an ordered map, so Entries comes out sorted by key and Read gives a copy,
 * not a reference into the map. Lookups take a string_view without building a string.
 */
#include "engine/platform/MemorySaveStore.h"

namespace engine {

bool MemorySaveStore::Exists(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void MemorySaveStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

void MemorySaveStore::DeleteAll() {
    _values.clear();
}

std::optional<SaveValue> MemorySaveStore::Read(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

std::vector<std::pair<std::string, SaveValue>> MemorySaveStore::Entries() const {
    return {_values.begin(), _values.end()};
}

void MemorySaveStore::Write(std::string_view key, const SaveValue& value) {
    auto it = _values.find(key);
    // Only a new key needs its own string; an existing entry is overwritten in place.
    if (it == _values.end())
        _values.emplace(std::string(key), value);
    else
        it->second = value;
}

} // namespace engine
