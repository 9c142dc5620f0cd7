/*
 * Holds a room's size: takes it from the save or the size list at start, raises it in IncreaseSize
 * and writes it back. Both paths go through OpenContent, which shows the objects of one size, adds
 * its points to the room's settle points and has the building rebake. Size must be set before the
 * room is asked to admit more animals, since the room reads its capacity from here.
 */
#include "game/BuildingCode/AnimalRoomCode/AnimalRoomScaler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/ISaveStore.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"
#include "game/BuildingCode/AnimalRoomCode/AnimalRoom.h"
#include "game/BuildingCode/AnimalRoomCode/IRoomHost.h"
#include "game/Points/DefaultPointsStorage.h"

#include <cstdlib>
#include <fmt/format.h>

namespace game {

// Without a room the key falls back to the FoxRoom one.
std::string AnimalRoomScaler::SaveKey() const {
    return std::string(ToString(_animalRoom ? _animalRoom->RoomType : AnimalRoomType::FoxRoom)) +
           SaveKeySuffix;
}

const AnimalRoomSizeData* AnimalRoomScaler::RoomSizes() const {
    if (!_settings || !_settings->SizeData || !_animalRoom) return nullptr;
    return _settings->SizeData->GetAnimalRoomSizeData(_animalRoom->RoomType);
}

// A room with no size list never counts as maxed.
bool AnimalRoomScaler::IsSizeMaxed() const {
    const AnimalRoomSizeData* sizes = RoomSizes();
    return sizes && Size == sizes->GetMaxSize();
}

void AnimalRoomScaler::ScaleToStartSize(const std::function<void()>& onComplete) {
    if (_settings && _animalRoom)
        _animalRoom->GetTransform().SetLocalScale(_settings->SpawnScaleSettings.Scale);
    const AnimalRoomSizeData* sizes = RoomSizes();
    // Without a size list the default is 0, and a saved size is taken as it is, since the check
    // below needs the list.
    const int startSize = sizes ? sizes->GetStartSize() : 0;
    Size = _store && _store->Exists(SaveKey()) ? _store->LoadInt(SaveKey(), startSize) : startSize;
    if (sizes && !sizes->Data.empty() && !sizes->GetRoomSizeData(Size)) {
        // A save from an older size list: the nearest size that exists (the smaller of two as near), so the
        // size buy place goes on selling from a size it knows.
        int nearest = sizes->Data.front().Size;
        for (const RoomSizeData& d : sizes->Data)
            if (std::abs(d.Size - Size) < std::abs(nearest - Size) ||
                (std::abs(d.Size - Size) == std::abs(nearest - Size) && d.Size < nearest))
                nearest = d.Size;
        engine::Log::Warning(fmt::format(
            "save {}: size {} is not in the room's size list; it has size {} now", SaveKey(), Size, nearest));
        Size = nearest;
        if (_store) _store->Save(SaveKey(), static_cast<std::int32_t>(Size));
    }
    // Entries open in list order and each hides the one before, so _openingContent has to be
    // sorted by ascending size for the largest to stay visible.
    if (_hasOpeningContent) {
        // Every size up to the loaded one adds its places; the look of the last of them stays on.
        for (const RoomOpeningContent& content : _openingContent)
            if (content.Size <= Size) OpenContent(content.Size);
    }
    if (onComplete) onComplete();
}

void AnimalRoomScaler::IncreaseSize(const RoomSizeData& newSizeData) {
    Size = newSizeData.Size;
    if (_hasOpeningContent) OpenContent(Size);
    if (_animalRoom) _animalRoom->MoveWalkersOut();
    const int settled = _animalRoom ? static_cast<int>(_animalRoom->SettledAnimals.size()) : 0;
    SizeChanged.Raise(settled, Size);
    if (_store) _store->Save(SaveKey(), static_cast<std::int32_t>(Size));
    // Comes last, when the new size and its settle points are in place for whoever is waiting.
    if (_animalRoom) _animalRoom->TryStartSettlingFromZone();
}

void AnimalRoomScaler::OpenContent(int size) {
    // Objects of every size go off first, but points added earlier stay. A size with no entry
    // therefore leaves none of these objects on.
    for (RoomOpeningContent& content : _openingContent)
        for (auto& o : content.Objects)
            if (o) o->SetActive(false);
    RoomOpeningContent* entry = nullptr;
    for (RoomOpeningContent& content : _openingContent)
        if (content.Size == size) {
            entry = &content;
            break;
        }
    if (!entry) return;
    for (auto& o : entry->Objects)
        if (o) o->SetActive(true);
    if (_animalRoom && _animalRoom->SettlePoints)
        for (auto& p : entry->Points)
            if (p) _animalRoom->SettlePoints->AddPoint(*p);
    // Without settings there is neither a punch nor a rebake.
    if (!_settings) return;
    const PunchScaleSettings& platform = _settings->PlatformPunchScaleSettings;
    for (auto& o : entry->Objects) {
        if (!o) continue;
        // Ends an earlier tween on the same transform, so two never drive its scale together.
        engine::Tweens::Kill(o->GetTransform());
        engine::Tweens::PunchScale(o->GetTransform(), platform.Punch, platform.Duration, platform.Vibrato,
                                   platform.Elasticity)
            .SetEase(platform.Ease);
    }
    // Captures the room rather than this, as it may run only once the counter's punch is over.
    auto rebake = [room = _animalRoom] {
        if (room && room->Building) room->Building->ReBake();
    };
    // With no counter there is no tween to wait for, so the rebake happens at once.
    if (!_animalsCounter) {
        rebake();
        return;
    }
    const PunchScaleSettings& counter = _settings->AnimalsCounterPunchScaleSettings;
    engine::Tweens::Kill(*_animalsCounter);
    engine::Tweens::PunchScale(*_animalsCounter, counter.Punch, counter.Duration, counter.Vibrato,
                               counter.Elasticity)
        .SetEase(counter.Ease)
        .OnComplete(rebake);
}

void AnimalRoomScaler::OnDestroy() {
    if (_animalRoom) engine::Tweens::Kill(_animalRoom->GetTransform());
}

} // namespace game
