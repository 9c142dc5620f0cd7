#include "game/Cleaning/GarbageFactory.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Cleaning/Garbage.h"

namespace game {

engine::Vector3 GarbageFactory::SpawnPosition(const engine::Vector3& spawnPosition) const {
    engine::Vector3 p = HasStaticPosition ? StaticPosition : spawnPosition;
    if (HasStaticPositionY) p.y = StaticPositionY;
    return p;
}

Garbage* GarbageFactory::Create(const engine::Vector3& spawnPosition) {
    if (!GarbageTemplate) return nullptr;
    engine::SceneObject& o = GetWorld().Instantiate(GarbageTemplate, SpawnPosition(spawnPosition));
    return o.GetComponent<Garbage>();
}

void GarbageFactory::Awake() {
    static std::uint64_t made = 0; // each factory its own stream, the same ones in every run
    _random.Seed(GetWorld().GetRandom().Seed() * 0x9E3779B97F4A7C15ull + ++made);
}

void GarbageFactory::OnEnable() {
    if (DropsOverTime) StartRoutine(DropRoutine());
}

bool GarbageFactory::PlaceIsLittered(const engine::Vector3& place) {
    const float reach = DropSpread + 0.6f;
    for (const Garbage* g : GetWorld().Scenes().FindAll<Garbage>()) {
        if (g->Removed()) continue;
        engine::Vector3 d = g->GetTransform().Position() - place;
        d.y = 0;
        if (glm::dot(d, d) <= reach * reach) return true;
    }
    return false;
}

engine::Routine GarbageFactory::DropRoutine() {
    for (;;) {
        // One piece before a room at a time, whoever left it, and the room stays clean for a while after
        // the keeper has swept it; a room with more animals gets messy again sooner.
        co_await engine::WaitUntil{[this] { return !PlaceIsLittered(DropCenter()); }};
        co_await engine::WaitForSeconds{_random.Range(DropDelay.Min, DropDelay.Max)};
        if (PlaceIsLittered(DropCenter())) continue;
        const engine::Vector3 local =
            DropOffset + engine::Vector3(_random.Range(-DropSpread, DropSpread), 0, 0);
        const engine::Transform* place = DropPlace.Get();
        engine::Vector3 at = place ? place->TransformPoint(local) : GetTransform().Position() + local;
        at.y = 0;
        _dropped.Reset(Create(at));
    }
}

engine::Vector3 GarbageFactory::DropCenter() const {
    const engine::Transform* place = DropPlace.Get();
    return place ? place->TransformPoint(DropOffset) : GetTransform().Position() + DropOffset;
}

} // namespace game
