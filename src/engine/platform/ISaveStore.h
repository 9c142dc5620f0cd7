#pragma once

#include "engine/platform/SaveValue.h"

#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// Game code specialises this for every enumeration it saves, so that a value the game no longer knows
/// (an old or hand-edited save) loads as the default instead of an out-of-range enumerator:
///
///     template <> struct engine::EnumInfo<game::AnimalType> {
///         static bool IsValid(int32_t v) { return v >= 0 && v <= 15; }
///     };
template <class E> struct EnumInfo;

template <class E>
concept HasEnumInfo = std::is_enum_v<E> && requires(int32_t v) {
    { EnumInfo<E>::IsValid(v) } -> std::convertible_to<bool>;
};

/// The key-value save store. Every value carries its type: reading a key as another type, an unknown
/// enumerator or a broken list gives the default and one warning through the log, never a crash. A missing
/// key is not an error and gives the default silently. Main thread only.
class ISaveStore {
public:
    virtual ~ISaveStore() = default;

    virtual bool Exists(std::string_view key) const = 0;
    /// Saves between BeginBatch and EndBatch are committed together, so a crash keeps all of them or none
    /// (a sale takes an animal off its room's count and puts its price on the desk). Batches nest; use
    /// SaveBatch.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Every key to its value (enumerations as their integers), for the state snapshot.
    nlohmann::json Dump() const;

    void Save(std::string_view key, int32_t value) { Commit(key, SaveValue::MakeInt(value)); }
    void Save(std::string_view key, bool value) { Commit(key, SaveValue::MakeBool(value)); }
    void Save(std::string_view key, float value) { Commit(key, SaveValue::MakeFloat(value)); }
    /// No silent conversions: a string literal would become a bool, a size_t could overflow an int.
    /// Enumerations go through SaveEnum / SaveEnumList.
    template <class T> void Save(std::string_view key, T value) = delete;

    template <class E>
    requires std::is_enum_v<E>
    void SaveEnum(std::string_view key, E value) { Commit(key, SaveValue::MakeEnum(ToInt(value))); }
    template <class E>
    requires std::is_enum_v<E>
    void SaveEnumList(std::string_view key, const std::vector<E>& values) {
        std::vector<int32_t> ints;
        ints.reserve(values.size());
        for (E v : values)
            ints.push_back(ToInt(v));
        Commit(key, SaveValue::MakeEnumList(std::move(ints)));
    }

    /// From now on every save also records the clock's reading (whole seconds) under `key`, so the store
    /// always knows when the game was last running. The key is written again only when the reading
    /// changed, so a burst of saves costs one extra commit a second at most. An empty clock stops it.
    void SetRunningClock(std::string key, std::function<int32_t()> clock);
    /// Records the clock's reading now, whatever was recorded before (at exit, and while nothing saves).
    void StampRunning();

    int32_t LoadInt(std::string_view key, int32_t defaultValue = 0) const;
    /// A saved integer brought into [min, max], with a warning when it was outside: a size or an amount
    /// out of range would lose progress or show nonsense.
    int32_t LoadIntInRange(std::string_view key, int32_t defaultValue, int32_t min, int32_t max) const;
    bool LoadBool(std::string_view key, bool defaultValue = false) const;
    /// A saved int also reads as a float: counts written as integers are read back as numbers.
    float LoadFloat(std::string_view key, float defaultValue = 0.0f) const;

    /// `isValid` takes the stored integer (int32_t) or the enumerator (E) and says whether the game knows it.
    template <class E, class Valid>
    requires std::is_enum_v<E> E LoadEnum(std::string_view key, E defaultValue, Valid&& isValid)
    const {
        std::optional<int32_t> v = ReadEnum(key);
        if (!v) return defaultValue;
        if (!IsKnown<E>(*v, isValid)) {
            WarnUnknownEnumerator(key, *v);
            return defaultValue;
        }
        return static_cast<E>(*v);
    }
    template <HasEnumInfo E> E LoadEnum(std::string_view key, E defaultValue = E{}) const {
        return LoadEnum(key, defaultValue, [](int32_t v) { return EnumInfo<E>::IsValid(v); });
    }

    /// Unknown enumerators are dropped with one warning naming them, and the rest of the list is kept:
    /// one bad entry must not cost the player every other one. An unreadable list gives the default.
    template <class E, class Valid>
    requires std::is_enum_v<E> std::vector<E> LoadEnumList(std::string_view key, std::vector<E> defaultValue,
                                                           Valid&& isValid)
    const {
        std::optional<std::vector<int32_t>> ints = ReadEnumList(key);
        if (!ints) return defaultValue;
        std::vector<E> result;
        std::vector<int32_t> unknown;
        result.reserve(ints->size());
        for (int32_t v : *ints) {
            if (IsKnown<E>(v, isValid))
                result.push_back(static_cast<E>(v));
            else
                unknown.push_back(v);
        }
        if (!unknown.empty()) {
            WarnUnknownEntries(key, unknown, result.size());
            std::vector<int32_t> kept;
            kept.reserve(result.size());
            for (E v : result)
                kept.push_back(ToInt(v));
            Mended(key, SaveValue::MakeEnumList(std::move(kept)));
        }
        return result;
    }
    template <HasEnumInfo E>
    std::vector<E> LoadEnumList(std::string_view key, std::vector<E> defaultValue = {}) const {
        return LoadEnumList(key, std::move(defaultValue), [](int32_t v) { return EnumInfo<E>::IsValid(v); });
    }

    /// Loading mended the value of `key` (a list without its unknown entries, an amount brought into range,
    /// a queue rebuilt): the mend waits for CommitMended, which writes it so that the save matches the game
    /// at once. A key written or deleted before then keeps what was written.
    void Mended(std::string_view key, SaveValue mended) const;
    /// Writes every mend waiting in one commit; nothing waiting, nothing happens (call it every frame).
    void CommitMended();

    /// The raw stored value with its type, or nothing for a missing key.
    virtual std::optional<SaveValue> Read(std::string_view key) const = 0;
    /// Every stored key with its value, ordered by key.
    virtual std::vector<std::pair<std::string, SaveValue>> Entries() const = 0;

protected:
    /// Stores the value under the key, replacing any value of any type, committed at once.
    virtual void Write(std::string_view key, const SaveValue& value) = 0;

private:
    void Commit(std::string_view key, const SaveValue& value) {
        Write(key, value);
        if (_runningClock) StampIfChanged();
    }
    void StampIfChanged();

    struct Mend {
        std::optional<SaveValue> From; ///< what the store held when loading mended it
        SaveValue To;
    };
    mutable std::map<std::string, Mend, std::less<>> _mended;
    std::string _runningKey;
    std::function<int32_t()> _runningClock;
    std::optional<int32_t> _lastStamp;

    template <class E> static int32_t ToInt(E value) {
        using U = std::underlying_type_t<E>;
        auto raw = static_cast<U>(value);
        if constexpr (sizeof(U) > sizeof(int32_t) || std::is_same_v<U, uint32_t>) {
            // Saved enumerations are 32-bit; a wider enumerator is a programming mistake.
            if (raw > static_cast<U>(std::numeric_limits<int32_t>::max())) std::abort();
        }
        return static_cast<int32_t>(raw);
    }
    template <class E, class Valid> static bool IsKnown(int32_t v, Valid& isValid) {
        if constexpr (std::is_invocable_r_v<bool, Valid&, E> && !std::is_invocable_r_v<bool, Valid&, int32_t>)
            return isValid(static_cast<E>(v));
        else
            return isValid(v);
    }

    std::optional<int32_t> ReadEnum(std::string_view key) const;
    std::optional<std::vector<int32_t>> ReadEnumList(std::string_view key) const;
    /// The stored value if it has the expected type; otherwise warns (wrong type, unreadable) and gives none.
    std::optional<SaveValue> ReadAs(std::string_view key, SaveValueType expected) const;
    static std::optional<SaveValue> Expect(std::string_view key, std::optional<SaveValue> v,
                                           SaveValueType expected);
    static void WarnUnknownEnumerator(std::string_view key, int32_t value);
    static void WarnUnknownEntries(std::string_view key, const std::vector<int32_t>& values,
                                   std::size_t kept);
};

/// Groups the saves of its lifetime into one commit of the store (none: nothing to group).
class SaveBatch {
public:
    explicit SaveBatch(ISaveStore* store) : _store(store) {
        if (_store) _store->BeginBatch();
    }
    ~SaveBatch() {
        if (_store) _store->EndBatch();
    }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

private:
    ISaveStore* _store;
};

} // namespace engine
