#include "game/Units/HeroCode/UpgradeVisualizers/HeroInventoryUpgradeVisualizer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"
#include "game/UI/Menu/MenuOpener.h"
#include "game/Units/HeroCode/HeroAnimalsInventory.h"
#include "game/Units/HeroCode/HeroMovement.h"

#include <algorithm>

namespace game {

void HeroInventoryUpgradeVisualizer::SetReferences(const References& refs) {
    _refs = refs;
    _movement.Reset(refs.Movement);
}

void HeroInventoryUpgradeVisualizer::SetMenuOpener(MenuOpener& opener) {
    _menuOpener = opener;
}

int HeroInventoryUpgradeVisualizer::PreviewAnimalsAlive() const {
    return static_cast<int>(std::count_if(_spawnedAnimals.begin(), _spawnedAnimals.end(),
                                          [](const engine::Ref<Animal>& a) { return a.Get() != nullptr; }));
}

void HeroInventoryUpgradeVisualizer::Visualize() {
    if (_running) return;
    if (!IsActiveAndEnabled()) {
        // Nothing can be staged (the keeper is switched off): end at once so the tutorial moves on.
        Finished.Raise();
        return;
    }
    _running = true;
    _run = StartRoutine(Run());
}

void HeroInventoryUpgradeVisualizer::OnDisable() {
    // The routine dies with the component: never leave the keeper frozen. Nothing is announced, as this
    // happens when the park is torn down.
    if (!_running) return;
    _running = false;
    if (HeroMovement* movement = _movement.Get()) movement->Enable();
}

engine::Routine HeroInventoryUpgradeVisualizer::Run() {
    // A repeated preview shows only its own stand-ins; those of an earlier one are gone or popping.
    _spawnedAnimals.clear();
    _lastArrived = false;
    if (HeroMovement* movement = _movement.Get()) movement->Disable();
    if (MenuOpener* opener = _menuOpener.Get(); opener && opener->StayPoint && _refs.Hero) {
        engine::Vector3 at = opener->StayPoint->Position();
        at.y = _refs.Hero->Position().y;
        _refs.Hero->SetPosition(at);
    }
    if (_refs.HeroModel) _refs.HeroModel->SetEulerAngles({0, 180, 0});
    if (auto* sfx = ServiceLocator::Get<SfxPlayService>(); sfx && sfx->SfxData)
        sfx->Play(sfx->SfxData->Confetti);
    if (_refs.Confetti) _refs.Confetti->Play();

    co_await engine::WaitForSeconds{_refs.StartSpawningDelay};

    HeroAnimalsInventory* stack = _refs.Inventory;
    engine::Transform* start = stack ? stack->StackStartPoint() : nullptr;
    const int spawnAmount = stack && start && _refs.TempAnimal ? std::max(0, stack->RemainingSpace()) : 0;
    // A full stack has nothing to show: the preview still ends after its pause, so the keeper is freed.
    if (spawnAmount == 0) _lastArrived = true;
    for (int i = 0; i < spawnAmount; ++i) {
        const engine::Vector3 local = stack->GetSpawnPosition();
        engine::SceneObject& object = GetWorld().InstantiateUnder(_refs.TempAnimal, *start);
        object.GetTransform().SetLocalPosition(local);
        if (_refs.SpawnVfx) {
            engine::SceneObject& puff = GetWorld().InstantiateUnder(_refs.SpawnVfx, *start);
            puff.GetTransform().SetLocalPosition(local);
            if (auto* p = puff.GetComponentInChildren<engine::ParticleEffect>()) p->Play();
        }
        Animal* animal = object.GetComponent<Animal>();
        if (!animal) {
            GetWorld().Destroy(object);
            _lastArrived = true;
            break;
        }
        const bool last = i == spawnAmount - 1;
        engine::Ref<HeroInventoryUpgradeVisualizer> self(*this);
        stack->PickUp(*animal, animal->RotationInHands, _refs.MoveToInventory, true,
                      last ? std::function<void()>([self] {
                          if (self) self->_lastArrived = true;
                      })
                           : std::function<void()>());
        _spawnedAnimals.emplace_back(*animal);
        co_await engine::WaitForSeconds{_refs.SpawnDelay};
    }
    // The last stand-in may be taken off before it lands (the stack dropped, the animal gone): the wait is
    // capped so the keeper is never left frozen.
    const engine::Time* time = &GetWorld().GetTime();
    const double giveUpAt = time->TimeSinceStart() + _refs.MoveToInventory.Duration + 2.0;
    co_await engine::WaitUntil{[this, time, giveUpAt] {
        return _lastArrived || (!_spawnedAnimals.empty() && !_spawnedAnimals.back()) ||
               time->TimeSinceStart() >= giveUpAt;
    }};
    co_await engine::WaitForSeconds{_refs.FinishDelay};
    PopAnimals();
    End();
}

void HeroInventoryUpgradeVisualizer::PopAnimals() {
    std::vector<engine::Ref<Animal>> topFirst(_spawnedAnimals.rbegin(), _spawnedAnimals.rend());
    engine::Ref<HeroAnimalsInventory> stack(_refs.Inventory);
    const PunchScaleSettings& punch = _refs.DestroyPunch;
    for (const engine::Ref<Animal>& ref : topFirst) {
        Animal* animal = ref.Get();
        if (!animal) continue;
        engine::Tweens::PunchScale(animal->GetTransform(), punch.Punch, punch.Duration, punch.Vibrato,
                                   punch.Elasticity)
            .SetEase(punch.Ease)
            .OnComplete([stack, ref] {
                Animal* a = ref.Get();
                if (!a) return;
                if (HeroAnimalsInventory* s = stack.Get()) s->Remove(*a);
                a->GetWorld().Destroy(a->Owner());
            });
    }
}

void HeroInventoryUpgradeVisualizer::End() {
    _running = false;
    if (HeroMovement* movement = _movement.Get()) movement->Enable();
    Finished.Raise();
}

} // namespace game
