/*
 * Builds the typed loads, the mending of bad values and the running-clock stamp on top of the
 * store's virtual Read, Write and Entries. A typed load reads the raw value and has Expect check
 * its type; when nothing comes back, the default takes its place. Loads are const, so a corrected
 * value only waits in _mended until CommitMended writes it. Stamps call Write directly, because
 * Commit is what triggers them.
 */
#include "engine/platform/ISaveStore.h"

#include "engine/core/Printable.h"
#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

namespace {
nlohmann::json ToJson(const SaveValue& v) {
    switch (v.Type) {
    case SaveValueType::Int:
    case SaveValueType::Enum:
        return v.Int;
    case SaveValueType::Bool:
        return v.Int != 0;
    case SaveValueType::Float:
        return v.Float;
    case SaveValueType::EnumList:
        return v.List;
    case SaveValueType::Unreadable:
        // An unreadable value becomes null, so its key still shows in the dump.
        return nullptr;
    }
    return nullptr;
}

std::string Quoted(std::string_view key) {
    std::string s;
    s.reserve(key.size() + 2);
    s.append("\"").append(Printable(key, 80)).append("\"");
    return s;
}
} // namespace

nlohmann::json ISaveStore::Dump() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : Entries())
        out[key] = ToJson(value);
    return out;
}

void ISaveStore::SetRunningClock(std::string key, std::function<int32_t()> clock) {
    _runningKey = std::move(key);
    _runningClock = std::move(clock);
    // Forgetting the last stamp makes the next save write the new key even if the new clock gives
    // the same reading as the old one.
    _lastStamp.reset();
}

void ISaveStore::StampRunning() {
    if (!_runningClock) return;
    _lastStamp = _runningClock();
    Write(_runningKey, SaveValue::MakeInt(*_lastStamp));
}

void ISaveStore::StampIfChanged() {
    // The clock must be set, as calling an empty std::function throws; Commit checks this first.
    const int32_t now = _runningClock();
    // An empty _lastStamp equals no reading, so the first save after SetRunningClock always
    // stamps.
    if (_lastStamp == now) return;
    _lastStamp = now;
    Write(_runningKey, SaveValue::MakeInt(now));
}

void ISaveStore::Mended(std::string_view key, SaveValue mended) const {
    if (auto it = _mended.find(key); it != _mended.end()) {
        it->second.To = std::move(mended); // mended twice: the last mend counts, from what was stored
        return;
    }
    // The stored value is kept beside the mend so that CommitMended can tell whether the key has
    // changed since.
    _mended.emplace(std::string(key), Mend{Read(key), std::move(mended)});
}

void ISaveStore::CommitMended() {
    if (_mended.empty()) return;
    // The queue is emptied before any writing, so each mend is tried once, even if it is skipped
    // below.
    const auto mends = std::exchange(_mended, {});
    SaveBatch batch(this);
    // A mend is written only while the store still holds the value it came from. If 150 was mended
    // to 100 and the game has since saved 120, Read gives 120, which differs from 150, and the
    // mend is dropped. A key deleted meanwhile reads as nothing and stays deleted.
    for (const auto& [key, mend] : mends)
        if (Read(key) == mend.From) Commit(key, mend.To);
}

std::optional<SaveValue> ISaveStore::ReadAs(std::string_view key, SaveValueType expected) const {
    return Expect(key, Read(key), expected);
}

std::optional<SaveValue> ISaveStore::Expect(std::string_view key, std::optional<SaveValue> v,
                                            SaveValueType expected) {
    if (!v) return std::nullopt;
    if (v->Type == expected) return v;
    if (v->Type == SaveValueType::Unreadable)
        Log::Warning("save key " + Quoted(key) + " is unreadable (" + v->Problem + "); using the default");
    else
        Log::Warning("save key " + Quoted(key) + " holds " + std::string(SaveValueTypeTag(v->Type)) +
                     ", expected " + std::string(SaveValueTypeTag(expected)) + "; using the default");
    return std::nullopt;
}

int32_t ISaveStore::LoadInt(std::string_view key, int32_t defaultValue) const {
    std::optional<SaveValue> v = ReadAs(key, SaveValueType::Int);
    return v ? v->Int : defaultValue;
}

int32_t ISaveStore::LoadIntInRange(std::string_view key, int32_t defaultValue, int32_t min,
                                   int32_t max) const {
    // The default goes through the range check too, so it has to lie within the range: a missing
    // key with default 0 and range 1 to 5 would warn and queue a 1 for writing.
    const int32_t v = LoadInt(key, defaultValue);
    if (v >= min && v <= max) return v;
    const int32_t clamped = v < min ? min : max;
    Log::Warning("save key " + Quoted(key) + " holds " + std::to_string(v) + ", outside " +
                 std::to_string(min) + " to " + std::to_string(max) + "; using " + std::to_string(clamped));
    Mended(key, SaveValue::MakeInt(clamped));
    return clamped;
}

bool ISaveStore::LoadBool(std::string_view key, bool defaultValue) const {
    std::optional<SaveValue> v = ReadAs(key, SaveValueType::Bool);
    return v ? v->Int != 0 : defaultValue;
}

float ISaveStore::LoadFloat(std::string_view key, float defaultValue) const {
    std::optional<SaveValue> raw = Read(key);
    // Integers are taken before Expect, which would warn about the type and give nothing. Above
    // 16777216 a float cannot hold every integer, so 16777217 loads as 16777216.
    if (raw && raw->Type == SaveValueType::Int) return static_cast<float>(raw->Int);
    std::optional<SaveValue> v = Expect(key, std::move(raw), SaveValueType::Float);
    return v ? v->Float : defaultValue;
}

std::optional<int32_t> ISaveStore::ReadEnum(std::string_view key) const {
    std::optional<SaveValue> v = ReadAs(key, SaveValueType::Enum);
    if (!v) return std::nullopt;
    return v->Int;
}

std::optional<std::vector<int32_t>> ISaveStore::ReadEnumList(std::string_view key) const {
    std::optional<SaveValue> v = ReadAs(key, SaveValueType::EnumList);
    if (!v) return std::nullopt;
    return std::move(v->List);
}

void ISaveStore::WarnUnknownEntries(std::string_view key, const std::vector<int32_t>& values,
                                    std::size_t kept) {
    std::string list;
    // At most eight values are spelled out, which bounds the log line for a badly damaged list:
    // eleven unknown entries give the first eight and "and 3 more".
    for (std::size_t i = 0; i < values.size() && i < 8; ++i)
        list += (i ? ", " : "") + std::to_string(values[i]);
    if (values.size() > 8) list += " and " + std::to_string(values.size() - 8) + " more";
    Log::Warning("save key " + Quoted(key) + " holds unknown " +
                 (values.size() == 1 ? "entry " : "entries ") + list + "; dropped, the other " +
                 std::to_string(kept) + " kept");
}

void ISaveStore::WarnUnknownEnumerator(std::string_view key, int32_t value) {
    Log::Warning("save key " + Quoted(key) + " holds unknown enumerator " + std::to_string(value) +
                 "; using the default");
}

} // namespace engine
