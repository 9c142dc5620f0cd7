#include "game/Cleaning/GarbageFactory.h"

#include "engine/core/SceneObject.h"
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

} // namespace game
