/*
 * Builds the scene for cashier and visitor tests: a navmesh floor, a cash desk with a queue and a
 * transfer zone, a keeper, and walking units. The constructor opens the scene and builds the
 * floor's navmesh, so a test starts by adding a desk, a keeper or units and then advances time
 * with Seconds. Desks hold pointers to the fixture's store and cashier settings, and the settings
 * point on to the wallet, so the desks of one world share their money and saves.
 */
#pragma once

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavTestScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/MemorySaveStore.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/GameTestWorld.h"
#include "game/Logic/TriggerListener.h"
#include "game/Logic/UniqueId.h"
#include "game/MoneyCode/CashSpawner.h"
#include "game/MoneyCode/Cashier.h"
#include "game/MoneyCode/CashierSettings.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Storage/CashStorage.h"
#include "game/Units/AI/UnitAI.h"
#include "game/Units/HeroCode/HeroMoneyCollector.h"

#include <string>
#include <vector>

namespace visitortest {

using namespace engine;
using namespace game;

/// A flat 20 x 20 walkable floor with a desk scene on it, stepped at 60 frames a second.
struct VisitorWorld : gametest::GameWorldFixture {
    MemorySaveStore store;
    MoneyCounter wallet;
    CashierSettings cashierSettings;
    Template bundle{"Bundle", [](SceneObject&) {}};

    VisitorWorld() {
        NavMeshSystem::Of(world).SetDeterministic(true, 2);
        OpenScene();
        NavMeshSystem::Of(world).Build(navtest::Settings(), {navtest::Floor()}, navtest::Box40());
        wallet.CurrenciesData = {{CurrencyType::Dollar, 0, 0}};
        cashierSettings.CashTemplateCost = 10;
        cashierSettings.TransferDelay = 0.25f;
        cashierSettings.TransferDuration = 1.0f;
        cashierSettings.CashMoveSpeed = 20.0f;
        cashierSettings.CashMoveDuration = 1.0f;
        cashierSettings.MoneyCounter = &wallet;
        // Against a CashTemplateCost of 10, the fox's 30 divides evenly into three, while the
        // wolf's 45 leaves a remainder of 5.
        cashierSettings.AnimalCostData.AnimalCosts = {{AnimalType::Fox, 30}, {AnimalType::Wolf, 45}};
    }

    // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose a step: 0.25 s gives 15.5 and runs 15 steps. This holds for times of
    // zero or more.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

    // Positions go in through SetPosition, not SetLocalPosition as for the desk's pile, so `at`
    // holds world coordinates even under a parent. Points are added in the order given. Desk still
    // holds its own BuildScope while calling this, so the two scopes nest.
    DefaultPointsStorage& Queue(const std::vector<Vector3>& at, Transform* parent = nullptr) {
        World::BuildScope scope(world);
        auto& o = world.CreateObject("Queue", parent);
        auto& storage = o.AddComponent<DefaultPointsStorage>();
        for (const Vector3& p : at) {
            auto& po = world.CreateObject("QueuePoint", &o.GetTransform());
            po.GetTransform().SetPosition(p);
            storage.AddPoint(po.AddComponent<Point>());
        }
        return storage;
    }

    /// A desk at `at` with a pile of `slots` bundles, a 2 x 2 transfer zone at `at`, and a queue in a
    /// line toward -z from two metres in front of it.
    Cashier& Desk(const Vector3& at, int slots = 12, const std::string& id = "desk-1") {
        World::BuildScope scope(world);
        auto& o = world.CreateObject("Cashier");
        o.GetTransform().SetPosition(at);
        auto& start = world.CreateObject("Pile", &o.GetTransform());
        start.GetTransform().SetLocalPosition({1.5f, 0, 0});
        StorageBase::Layout layout;
        // One row on one floor makes RowSize the whole capacity: 12 slots give 12 * 1 * 1 bundles.
        layout.RowSize = static_cast<float>(slots);
        layout.MaxRowsNumber = 1;
        layout.MaxFloorsNumber = 1;
        o.AddComponent<CashStorage>().Setup(start.GetTransform(), layout);
        o.AddComponent<DefaultCashSpawner>().SetTemplate(bundle);
        auto& uid = o.AddComponent<UniqueId>(id);
        auto& zone = world.CreateObject("TransferZone", &o.GetTransform());
        auto& box = zone.AddComponent<BoxCollider>();
        box.IsTrigger = true;
        box.Size = {2, 2, 2};
        // Raised by half its height, the box stands on the floor and reaches 1 m to each side, so
        // the pile at x 1.5 and the first queue point at z -2 lie outside it.
        box.Center = {0, 1, 0};
        auto& listener = zone.AddComponent<TriggerListener>();
        auto& cashier = o.AddComponent<Cashier>();
        Cashier::References refs;
        refs.TransferZone = &listener;
        refs.UniqueId = &uid;
        refs.Settings = &cashierSettings;
        refs.Store = &store;
        cashier.SetReferences(refs);
        cashier.QueuePoints = Queue(
            {at + Vector3(0, 0, -2), at + Vector3(0, 0, -3.5f), at + Vector3(0, 0, -5)}, &o.GetTransform());
        return cashier;
    }

    /// The keeper as the desk sees him: a body with the money collector.
    SceneObject& Keeper(const Vector3& at) {
        World::BuildScope scope(world);
        auto& o = world.CreateObject("Keeper");
        o.GetTransform().SetPosition(at);
        o.AddComponent<SphereCollider>().Radius = 0.4f;
        o.AddComponent<HeroMoneyCollector>();
        return o;
    }
};

/// A unit walking on the floor: agent, animator driver and a visible default model.
template <class TUnit> TUnit& MakeUnit(World& world, const Vector3& at) {
    World::BuildScope scope(world);
    auto& o = world.CreateObject("Unit");
    o.GetTransform().SetPosition(at);
    auto& agent = o.AddComponent<NavMeshAgent>();
    // With an acceleration of 40, a speed of 4 is reached in 0.1 s, about 6 frames, so starting up
    // adds little to walking times.
    agent.Speed = 4.0f;
    agent.Acceleration = 40.0f;
    o.AddComponent<UnitAnimator>();
    auto& collider = o.AddComponent<SphereCollider>();
    collider.Radius = 0.3f;
    collider.Center = {0, 0.5f, 0};
    auto& model = world.CreateObject("Model", &o.GetTransform());
    auto& unit = o.AddComponent<TUnit>();
    UnitAI::References refs;
    refs.DefaultModel = &model.GetTransform();
    refs.HasSecondModel = true;
    unit.SetReferences(refs);
    return unit;
}

} // namespace visitortest
