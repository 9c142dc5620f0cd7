/*
 * Keeps visitors' payments as a number plus a pile of bundles and hands both to the keeper in the
 * transfer zone. Each payment passes through PayFrom, which stores and announces it, then starts a
 * transfer if the keeper is present; otherwise the keeper's entry starts one. The transfer credits
 * the wallet in timed steps, while each bundle flies in a routine of its own that moves no money.
 * _hero and _transferring are shared by both paths and decide whether a transfer may start.
 */
#include "game/MoneyCode/Cashier.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/ISaveStore.h"
#include "engine/tween/Tween.h"
#include "game/Logic/IHero.h"
#include "game/Logic/TriggerListener.h"
#include "game/Logic/UniqueId.h"
#include "game/MoneyCode/CashierSettings.h"
#include "game/MoneyCode/ICashCollector.h"
#include "game/MoneyCode/IDeskWorker.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Services/ParkTally.h"

#include <algorithm>
#include <cmath>

namespace game {

void Cashier::SetReferences(const References& refs) {
    const bool listening = IsActiveAndEnabled();
    // The tokens belong to the old zone, so unsubscribing has to come before _transferZone is
    // replaced.
    if (listening) OnDisable();
    _currencyType = refs.Currency;
    _transferZone.Reset(refs.TransferZone);
    _uniqueId.Reset(refs.UniqueId);
    _settings = refs.Settings;
    _store = refs.Store;
    if (listening) OnEnable();
}

// Without an id the key is empty, which Start and Save take as a sign to leave the store alone.
std::string Cashier::SaveKey() const {
    return _uniqueId ? _uniqueId->Id : std::string();
}

void Cashier::Awake() {
    _cashSpawner.Reset(GetComponent<CashSpawner>());
}

void Cashier::Start() {
    const std::string key = SaveKey();
    // Cash waiting at the desk is never below nothing, nor more than a desk could have taken.
    constexpr std::int32_t kMostCash = 1'000'000'000;
    // The restored sum goes through the payer-less Pay, so its bundles are laid out again without
    // a throw and it isn't tallied as a new sale.
    if (_store && !key.empty() && _store->Exists(key)) Pay(_store->LoadIntInRange(key, 0, 0, kMostCash));
}

void Cashier::OnEnable() {
    TriggerListener* zone = _transferZone.Get();
    if (!zone) return;
    _enteredToken = zone->Entered.Subscribe([this](engine::Collider& c) { OnEntered(c); });
    _canceledToken = zone->Canceled.Subscribe([this](engine::Collider& c) { OnExited(c); });
}

void Cashier::OnDisable() {
    if (TriggerListener* zone = _transferZone.Get()) {
        zone->Entered.Unsubscribe(_enteredToken);
        zone->Canceled.Unsubscribe(_canceledToken);
    }
    // Routines die with the disable: a transfer cut short must not block the next one.
    _transferring = false;
}

int Cashier::AnimalCost(AnimalType animalType) const {
    return _settings ? _settings->AnimalCostData.GetAnimalCost(animalType) : 0;
}

void Cashier::Pay(AnimalType animalType, engine::Component& payer) {
    Pay(AnimalCost(animalType), payer);
}

void Cashier::Pay(int amount, engine::Component& payer) {
    // Only payments with a payer reach the tally.
    ParkTally::Sold(Owner().GetWorld(), amount);
    PayFrom(amount, &payer.GetTransform());
}

void Cashier::Pay(int amount) {
    PayFrom(amount, nullptr);
}

void Cashier::PayFrom(int amount, engine::Transform* payer) {
    Amount += amount;
    Save();
    Paid.Raise(amount);

    const int cost = _settings ? _settings->CashTemplateCost : 0;
    // Whole bundles only: 25 at a cost of 10 lays 2, and the other 5 exists just in Amount. The
    // spawner may return fewer when slots run out, so the pile is no measure of the money.
    const int bundles = cost > 0 ? amount / cost : 0;
    if (bundles > 0 && _cashSpawner) {
        std::vector<SpawnedCash> placed = _cashSpawner->Spawn(bundles);
        for (SpawnedCash& cash : placed) {
            engine::Transform* bundle = cash.first.Get();
            if (!bundle) continue;
            // With the keeper present the throw is skipped, as the bundle is about to leave again.
            // _settings can't be null here, because bundles is above zero only when a cost was
            // read from it.
            if (payer && !_hero) {
                // The bundle is thrown from the payer to its slot.
                const engine::Vector3 slot = bundle->Position();
                bundle->SetPosition(payer->Position());
                const JumpSettings& jump = _settings->MoveToCashierSettings;
                engine::Tweens::Jump(*bundle, slot, jump.Height, 1, jump.Duration).SetEase(jump.Ease);
            }
            _spawnedCash.push_back(std::move(cash));
        }
    }
    // Comes last so that a transfer started here counts the new money and the new bundles.
    TryStartTransfer();
}

void Cashier::Save() {
    const std::string key = SaveKey();
    if (_store && !key.empty()) _store->Save(key, static_cast<std::int32_t>(Amount));
}

void Cashier::TryStartTransfer() {
    if (_hero && !_transferring) StartTransfer();
}

void Cashier::StartTransfer() {
    // Set before the events are raised, so a subscriber that pays in response can't start a second
    // transfer.
    _transferring = true;
    TransferStarted.Raise();
    if (_store) _store->Save(TutorialKey, true);
    StartRoutine(Transfer(_heroMoneyCollector, _hero));
    // The flag isn't saved, so the event is raised once for each Cashier object, not once per
    // saved game.
    if (_firstTransfer) {
        _firstTransfer = false;
        FirstTransferStarted.Raise();
    }
}

void Cashier::OnEntered(engine::Collider& body) {
    engine::SceneObject& object = body.Owner();
    // The worker is tested first and returns early: it makes the desk served but never becomes
    // _hero, so it starts no transfer.
    if (IDeskWorker* unit = object.GetComponent<IDeskWorker>(); unit && unit->ServesCashier()) {
        _isWorkerInZone = true;
        _cashierAI.Reset(unit);
        WorkerEntered.Raise();
        return;
    }
    if (ICashCollector* collector = object.GetComponent<ICashCollector>()) {
        _isWorkerInZone = true;
        // The collector sits on the body itself, while the keeper's marker may be on a parent;
        // bundles then aim at that parent, or at the body if there is no marker.
        auto* hero = dynamic_cast<engine::Component*>(object.GetComponentInParent<IHero>());
        _hero.Reset(hero ? &hero->GetTransform() : &object.GetTransform());
        _heroMoneyCollector.Reset(collector);
        WorkerEntered.Raise();
        if (Amount != 0 && !_transferring) StartTransfer();
    }
}

void Cashier::OnExited(engine::Collider& body) {
    engine::SceneObject& object = body.Owner();
    if (IDeskWorker* unit = object.GetComponent<IDeskWorker>(); unit && unit->ServesCashier()) {
        // The desk stays served while the other one, keeper or worker, is still there.
        if (!_hero) _isWorkerInZone = false;
        _cashierAI.Reset();
        return;
    }
    if (object.GetComponent<ICashCollector>() || object.GetComponent<IHero>()) {
        if (!_cashierAI) _isWorkerInZone = false;
        _hero.Reset();
        _heroMoneyCollector.Reset();
    }
}

// Takes its refs by value: OnExited resets the members, yet a transfer under way goes on with its
// own copies.
engine::Routine Cashier::Transfer(engine::Ref<ICashCollector> collector,
                                  engine::Ref<engine::Transform> hero) {
    const float delay = _settings ? _settings->TransferDelay : 0.0f;
    const float duration = _settings ? _settings->TransferDuration : 0.0f;
    // A delay of 0.1 and a duration of 0.6 give 6 steps. Missing settings or a zero delay give
    // none, and the money stays at the desk.
    const int steps = delay > 0.0f ? static_cast<int>(std::floor(duration / delay)) : 0;
    if (steps <= 0) {
        _transferring = false;
        co_return;
    }
    const int perStep = Amount / steps;
    int bundlesPerStep = static_cast<int>(_spawnedCash.size()) / steps;
    if (bundlesPerStep == 0) bundlesPerStep = 1;
    for (int i = 0; i < steps; ++i) {
        // The last step takes all that is left, covering division remainders and payments made
        // meanwhile. With 100 in 6 steps, five take 16 and the last takes 20.
        if (i == steps - 1)
            TransferStep(Amount, static_cast<int>(_spawnedCash.size()), collector, hero);
        else
            TransferStep(perStep, bundlesPerStep, collector, hero);
        co_await engine::WaitForSeconds{delay};
    }
    _transferring = false;
}

void Cashier::TransferStep(int amount, int bundles, const engine::Ref<ICashCollector>& collector,
                           const engine::Ref<engine::Transform>& hero) {
    if (_settings && _settings->MoneyCounter) _settings->MoneyCounter->Add(amount, _currencyType);
    Amount = std::max(0, Amount - amount);
    Save();
    // Takes bundles from the back, so the latest laid goes first, and stops quietly when the pile
    // is empty.
    for (int i = 0; i < bundles && !_spawnedCash.empty(); ++i) {
        SpawnedCash cash = std::move(_spawnedCash.back());
        _spawnedCash.pop_back();
        FlyToHero(cash, collector, hero);
    }
}

void Cashier::FlyToHero(const SpawnedCash& cash, const engine::Ref<ICashCollector>& collector,
                        const engine::Ref<engine::Transform>& hero) {
    // Freed before the flight, so a new bundle can use the slot while this one is in the air.
    if (Point* slot = cash.second.Get()) slot->Release();
    engine::Transform* bundle = cash.first.Get();
    if (!bundle) return;
    // A throw from the payer may still be running and would fight Fly over the position.
    engine::Tweens::Kill(*bundle);
    bundle->SetParent(nullptr, true);
    StartRoutine(Fly(cash.first, collector, hero));
}

engine::Routine Cashier::Fly(engine::Ref<engine::Transform> bundle, engine::Ref<ICashCollector> collector,
                             engine::Ref<engine::Transform> hero) {
    const float maxTime = _settings ? _settings->CashMoveDuration : 0.0f;
    const float speed = _settings ? _settings->CashMoveSpeed : 0.0f;
    float t = 0;
    while (bundle) {
        // A keeper gone from the world takes nothing; the bundle just goes.
        const engine::Vector3 target = hero ? hero->Position() : bundle->Position();
        const engine::Vector3 at = bundle->Position();
        // Arrival is judged on x and z only, since the height never changes in flight. The time
        // limit ends a chase after a keeper who outruns the bundle, with the same effect as an
        // arrival.
        if ((std::abs(at.x - target.x) <= 0.25f && std::abs(at.z - target.z) <= 0.25f) || t >= maxTime) {
            if (collector) collector->PlayCollectFx(true, true);
            GetWorld().Destroy(bundle->Owner());
            co_return;
        }
        const float dt = GetWorld().GetTime().DeltaTime();
        engine::Vector2 d(target.x - at.x, target.z - at.z);
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Capped at the remaining distance so the bundle can't overshoot: 2.8 away at speed 14
        // with a 0.05 s frame, the step is 0.7 and d shrinks to a quarter.
        const float step = std::min(length, speed * dt);
        if (length > 0) d *= step / length;
        bundle->SetPosition({at.x + d.x, at.y, at.z + d.y});
        t += dt;
        co_await engine::NextFrame{};
    }
}

} // namespace game
