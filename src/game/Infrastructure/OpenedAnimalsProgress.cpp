#include "game/Infrastructure/OpenedAnimalsProgress.h"

#include "engine/platform/ISaveStore.h"
#include "game/Types/OpenedAnimalsData.h"

namespace game {

OpenedAnimalsProgress::~OpenedAnimalsProgress() {
    UnsubscribeSaving();
}

void OpenedAnimalsProgress::Load(const engine::ISaveStore& store) {
    if (!store.Exists(OpenedAnimalsData::SaveKey)) {
        _data.Reset();
        return;
    }
    // A list that cannot be read at all gives the start kinds; unknown kinds are dropped (with a warning
    // from the store) and the rooms of the others stay.
    _data.Animals = store.LoadEnumList<AnimalType>(OpenedAnimalsData::SaveKey, _data.StartAnimals);
}

void OpenedAnimalsProgress::Reset() {
    _data.Reset();
}

void OpenedAnimalsProgress::SubscribeSaving(engine::ISaveStore& store) {
    UnsubscribeSaving();
    _changed = _data.Changed.Subscribe(
        [this, &store] { store.SaveEnumList(OpenedAnimalsData::SaveKey, _data.Animals); });
}

void OpenedAnimalsProgress::UnsubscribeSaving() {
    _data.Changed.Unsubscribe(_changed);
}

} // namespace game
