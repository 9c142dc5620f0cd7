/*
 * Connects hired workers, worker levels and keeper upgrade levels to the save store. Each class
 * loads its values into a shared data object, falls back to a reset when a key is missing, and
 * while subscribed writes a value back whenever its change event is raised. Loading repairs bad
 * values first: duplicate workers are dropped and levels are forced into their table. The data
 * objects and the store are held by reference and must outlive the subscriptions.
 */
#include "game/Infrastructure/WorkersAndUpgradesProgress.h"

#include "engine/platform/ISaveStore.h"
#include "engine/platform/Log.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/Units/AI/Workers/OpenedWorkersData.h"
#include "game/Units/AI/Workers/WorkerProgressData.h"
#include "game/Units/HeroCode/Upgrades/HeroUpgradesData.h"

#include <algorithm>

namespace game {

namespace {

// A number passes only if the name of its enumerator parses back to a WorkerType, so this check
// needs no range of its own.
bool IsWorker(int32_t v) {
    return ParseEnum<WorkerType>(ToString(static_cast<WorkerType>(v))).has_value();
}

// A saved level outside the authored table (a damaged store, a shorter table in a newer build) is put
// back into it, so every lookup of the current level finds its row.
int ClampLevel(const std::string& key, int level, int maxLevel) {
    // The inner max keeps the upper bound at 1 or more, as std::clamp requires. With a top level
    // of 5, a saved 9 becomes 5 and a saved 0 becomes 1.
    const int clamped = std::clamp(level, 1, std::max(1, maxLevel));
    if (clamped != level)
        engine::Log::Warning("save " + key + ": level " + std::to_string(level) +
                             " is not in the table, using " + std::to_string(clamped));
    return clamped;
}

} // namespace

void OpenedWorkersProgress::Load(const engine::ISaveStore& store) {
    if (!store.Exists(OpenedWorkersData::SaveKey)) {
        _data.Reset();
        return;
    }
    std::vector<WorkerType> loaded = store.LoadEnumList<WorkerType>(OpenedWorkersData::SaveKey, {}, IsWorker);
    // A kind is hired once; a damaged list must not spawn a worker twice.
    std::vector<WorkerType> unique;
    // Keeps the first occurrence of each kind, so the hiring order survives.
    for (WorkerType t : loaded)
        if (std::find(unique.begin(), unique.end(), t) == unique.end()) unique.push_back(t);
    _data.Workers = std::move(unique);
}

void OpenedWorkersProgress::Reset() {
    _data.Reset();
}

void OpenedWorkersProgress::SubscribeSaving(engine::ISaveStore& store) {
    // Dropping the earlier subscription first means a repeated call still leaves one handler, and
    // one write per change.
    UnsubscribeSaving();
    _changed = _data.Changed.Subscribe(
        [this, &store] { store.SaveEnumList(OpenedWorkersData::SaveKey, _data.Workers); });
}

void OpenedWorkersProgress::UnsubscribeSaving() {
    _data.Changed.Unsubscribe(_changed);
}

void WorkerLevelsProgress::Load(const engine::ISaveStore& store) {
    for (WorkerProgressData& p : _data.WorkersProgress) {
        const std::string key = p.SaveKey();
        if (!store.Exists(key)) {
            p.ResetProgress();
            continue;
        }
        // The last row is taken as the highest level, so the table has to be in ascending order.
        // An empty table allows level 1 only.
        const int maxLevel = p.LevelsData.empty() ? 1 : p.LevelsData.back().Level;
        p.CurrentLevel = ClampLevel(key, store.LoadInt(key, 1), maxLevel);
    }
}

void WorkerLevelsProgress::Reset() {
    _data.ResetProgress();
}

void WorkerLevelsProgress::SubscribeSaving(engine::ISaveStore& store) {
    UnsubscribeSaving();
    // Tokens are stored in list order, and unsubscribing pairs them by index, so the list must not
    // be reordered while saving is on.
    for (WorkerProgressData& p : _data.WorkersProgress)
        _changed.push_back(p.Changed.Subscribe(
            [&store](WorkerProgressData& changed) { store.Save(changed.SaveKey(), changed.CurrentLevel); }));
}

void WorkerLevelsProgress::UnsubscribeSaving() {
    for (std::size_t i = 0; i < _changed.size() && i < _data.WorkersProgress.size(); ++i)
        _data.WorkersProgress[i].Changed.Unsubscribe(_changed[i]);
    // Clearing the tokens makes a second call, such as the one from the destructor, do nothing.
    _changed.clear();
}

void HeroUpgradesProgress::Load(const engine::ISaveStore& store) {
    for (HeroUpgrade* u : _data.Upgrades()) {
        const std::string key = u->GetSaveKey();
        if (!store.Exists(key)) {
            u->ResetProgress();
            continue;
        }
        u->CurrentLevel = ClampLevel(key, store.LoadInt(key, 1), u->MaxLevel());
    }
}

void HeroUpgradesProgress::Reset() {
    _data.ResetProgress();
}

void HeroUpgradesProgress::SubscribeSaving(engine::ISaveStore& store) {
    UnsubscribeSaving();
    for (HeroUpgrade* u : _data.Upgrades())
        _upgraded.push_back(u->Upgraded.Subscribe(
            [&store](HeroUpgrade& up) { store.Save(up.GetSaveKey(), up.CurrentLevel); }));
}

void HeroUpgradesProgress::UnsubscribeSaving() {
    // Relies on Upgrades() giving the same order as when the tokens were collected.
    auto upgrades = _data.Upgrades();
    for (std::size_t i = 0; i < _upgraded.size() && i < upgrades.size(); ++i)
        upgrades[i]->Upgraded.Unsubscribe(_upgraded[i]);
    _upgraded.clear();
}

} // namespace game
