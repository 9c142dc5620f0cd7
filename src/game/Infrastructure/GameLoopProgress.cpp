#include "game/Infrastructure/GameLoopProgress.h"

#include "engine/platform/ISaveStore.h"
#include "engine/platform/Log.h"
#include "game/GameLoopCode/GameLoop.h"

#include <algorithm>
#include <optional>
#include <string>

namespace game {

namespace {

std::string Quoted(const char* key) {
    return std::string("save key \"") + key + "\"";
}

// Joins with commas and a final "and": {a, b, c} gives "a, b and c", {a, b} gives "a and b", and a
// single part stands alone.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
        out += parts[i];
    }
    return out;
}

// The saved current target, or nothing when it is missing, of another type or not a target we know.
std::optional<GameTargetType> ReadCurrent(const engine::ISaveStore& store, std::string* problem) {
    const std::optional<engine::SaveValue> v = store.Read(GameLoop::CurrentTargetSaveKey);
    if (!v || v->Type != engine::SaveValueType::Enum) {
        *problem = v && v->Type == engine::SaveValueType::Unreadable ? "is unreadable (" + v->Problem + ")"
                                                                     : "does not hold a target";
        return std::nullopt;
    }
    // The raw number is checked before the cast, so no enum value without a name gets into the
    // loop. None passes here; Load decides whether it fits the queue.
    if (!IsValidGameTargetType(v->Int)) {
        *problem = "holds the unknown target " + std::to_string(v->Int);
        return std::nullopt;
    }
    return static_cast<GameTargetType>(v->Int);
}

// A saved list of targets with what cannot be played taken out: None, numbers no target has, a target that
// is already listed. Nothing when the key is missing or holds no list. `dropped` says what was taken out.
std::optional<std::vector<GameTargetType>> ReadTargets(const engine::ISaveStore& store, const char* key,
                                                       std::vector<std::string>* dropped) {
    const std::optional<engine::SaveValue> v = store.Read(key);
    if (!v || v->Type != engine::SaveValueType::EnumList) return std::nullopt;
    std::vector<GameTargetType> out;
    int nones = 0;
    for (const int32_t raw : v->List) {
        if (!IsValidGameTargetType(raw)) {
            dropped->push_back("the unknown target " + std::to_string(raw));
            continue;
        }
        const auto t = static_cast<GameTargetType>(raw);
        if (t == GameTargetType::None) {
            ++nones;
            continue;
        }
        // The first occurrence keeps its place, so the order of the queue survives: {A, B, A}
        // loads as {A, B}.
        if (std::find(out.begin(), out.end(), t) != out.end()) {
            dropped->push_back("a second \"" + std::string(ToString(t)) + "\"");
            continue;
        }
        out.push_back(t);
    }
    // Nones are counted and reported as one entry at the front, so two of them read "2 None"
    // instead of filling the warning.
    if (nones > 0) dropped->insert(dropped->begin(), nones == 1 ? "None" : std::to_string(nones) + " None");
    return out;
}

} // namespace

GameLoopProgress::~GameLoopProgress() {
    // The save handler captures this, so it has to be off the event before the adapter goes; the
    // loop must therefore outlive the adapter.
    UnsubscribeSaving();
}

void GameLoopProgress::Load(const engine::ISaveStore& store) {
    _repaired = false;
    if (!store.Exists(GameLoop::CurrentTargetSaveKey)) {
        _loop.ResetProgress();
        return;
    }
    // Values that load but contradict each other are mended to the nearest playable loop, one warning
    // for each mend: a loop that cannot go on would end the player's game for good.
    auto warn = [this](const std::string& line) {
        engine::Log::Warning(line);
        _repaired = true;
    };

    std::vector<std::string> dropped;
    std::optional<std::vector<GameTargetType>> passed =
        ReadTargets(store, GameLoop::PassedTargetsSaveKey, &dropped);
    if (!passed)
        warn(Quoted(GameLoop::PassedTargetsSaveKey) + " holds no list of targets; nothing counts as passed");
    else if (!dropped.empty())
        warn(Quoted(GameLoop::PassedTargetsSaveKey) + ": dropped " + Join(dropped) + "; the rest is kept");
    _loop.PassedTargets = passed.value_or(std::vector<GameTargetType>{});

    std::string problem;
    const std::optional<GameTargetType> current = ReadCurrent(store, &problem);

    dropped.clear();
    std::optional<std::vector<GameTargetType>> queue =
        ReadTargets(store, GameLoop::CurrentTargetsQueueSaveKey, &dropped);
    if (queue && !dropped.empty())
        warn(Quoted(GameLoop::CurrentTargetsQueueSaveKey) + ": dropped " + Join(dropped) +
             "; the rest is kept");
    // No queue, or one that lost targets neither passed nor still to do: the targets of the progression
    // not passed yet, so the park can always be played to its real end.
    std::vector<GameTargetType> rebuilt;
    std::size_t lost = 0;
    for (GameTargetType t : _loop.TargetsQueue) {
        if (std::find(_loop.PassedTargets.begin(), _loop.PassedTargets.end(), t) != _loop.PassedTargets.end())
            continue;
        rebuilt.push_back(t);
        if (queue && std::find(queue->begin(), queue->end(), t) == queue->end()) ++lost;
    }
    if (!queue || lost > 0) {
        warn(Quoted(GameLoop::CurrentTargetsQueueSaveKey) +
             (!queue           ? std::string(" holds no list of targets")
              : queue->empty() ? std::string(" is empty while targets are still to do")
                               : " lacks " + std::to_string(lost) + " of the targets still to do") +
             "; rebuilt as the targets not passed yet (" + std::to_string(rebuilt.size()) + ")");
        queue = std::move(rebuilt);
    }
    _loop.CurrentTargetsQueue = std::move(*queue);

    const std::vector<GameTargetType>& q = _loop.CurrentTargetsQueue;
    const GameTargetType playable = q.empty() ? GameTargetType::None : q.front();
    if (!current) {
        warn(Quoted(GameLoop::CurrentTargetSaveKey) + " " + problem + "; using \"" +
             std::string(ToString(playable)) + "\", the first target of the saved queue");
        _loop.CurrentTargetType = playable;
    } else if (*current == GameTargetType::None ? !q.empty()
                                                : std::find(q.begin(), q.end(), *current) == q.end()) {
        warn(Quoted(GameLoop::CurrentTargetSaveKey) + " holds \"" + std::string(ToString(*current)) +
             "\", which is not in the saved queue; using \"" + std::string(ToString(playable)) + "\"");
        _loop.CurrentTargetType = playable;
    } else {
        _loop.CurrentTargetType = *current;
    }
    if (_repaired) {
        // The mended loop is written as the game saves it, so the save matches the game at once.
        auto ints = [](const std::vector<GameTargetType>& targets) {
            std::vector<std::int32_t> out;
            out.reserve(targets.size());
            for (GameTargetType t : targets)
                out.push_back(static_cast<std::int32_t>(t));
            return out;
        };
        store.Mended(GameLoop::CurrentTargetSaveKey,
                     engine::SaveValue::MakeEnum(static_cast<std::int32_t>(_loop.CurrentTargetType)));
        store.Mended(GameLoop::CurrentTargetsQueueSaveKey,
                     engine::SaveValue::MakeEnumList(ints(_loop.CurrentTargetsQueue)));
        store.Mended(GameLoop::PassedTargetsSaveKey,
                     engine::SaveValue::MakeEnumList(ints(_loop.PassedTargets)));
    }
}

void GameLoopProgress::Reset() {
    _repaired = false;
    _loop.ResetProgress();
}

void GameLoopProgress::SubscribeSaving(engine::ISaveStore& store) {
    // Dropping the old handler first keeps a repeated call from saving twice or to an earlier
    // store. The new handler holds the store by reference, so the store must live until
    // UnsubscribeSaving.
    UnsubscribeSaving();
    _changed = _loop.Changed.Subscribe([this, &store] {
        store.SaveEnum(GameLoop::CurrentTargetSaveKey, _loop.CurrentTargetType);
        store.SaveEnumList(GameLoop::CurrentTargetsQueueSaveKey, _loop.CurrentTargetsQueue);
        store.SaveEnumList(GameLoop::PassedTargetsSaveKey, _loop.PassedTargets);
    });
}

void GameLoopProgress::UnsubscribeSaving() {
    _loop.Changed.Unsubscribe(_changed);
}

} // namespace game
