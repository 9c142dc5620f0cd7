/*
 * Follows money from the piles it is stored in to the wallet it ends in. The first tests check
 * where storages put their slots, how spawners fill and free them, and how dropped money flies out
 * and lands. The later ones put a keeper with two zones into the world: the wide one draws
 * collectable money in, the narrow one credits it and removes it. Whether money may be collected
 * is a flag on the money itself, which ties the dropping and the collecting together.
 */
#include "game/GameTestWorld.h"

#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/RecordingHapticSink.h"
#include "game/AnimatorCode/PickableAnimator.h"
#include "game/Logic/TriggerListener.h"
#include "game/MoneyCode/CashSpawner.h"
#include "game/MoneyCode/Money.h"
#include "game/MoneyCode/MoneyCounter.h"
#include "game/MoneyCode/MoneyDropper.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"
#include "game/Storage/CashStorage.h"
#include "game/Storage/CircleCashStorage.h"
#include "game/Units/HeroCode/HeroMoneyCollector.h"
#include "game/Units/HeroCode/MoneyAttractor.h"

#include <cmath>
#include <vector>

using engine::Vector3;
using game::CurrencyType;

namespace {

// Compares each axis within 0.0001, since positions and turned vectors carry float error; the text
// names the failing slot.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// An empty object is enough to test placing. The static keeps the returned reference valid for the
// whole run.
const engine::Template& Bundle() {
    static const engine::Template t{"Cash", [](engine::SceneObject&) {}};
    return t;
}

// A pick-up worth `amount`, collectable or still flying, with a small trigger ball.
engine::Template MoneyTemplate(CurrencyType type, bool collectable) {
    // Type and flag are captured by value, because the template is used after this function has
    // returned.
    return {"Money", [type, collectable](engine::SceneObject& root) {
                root.AddComponent<engine::SphereCollider>().IsTrigger = true;
                root.GetComponent<engine::SphereCollider>()->Radius = 0.2f;
                root.AddComponent<game::PickableAnimator>();
                auto& money = root.AddComponent<game::Money>();
                money.CurrencyType = type;
                money.CanBeCollected = collectable;
                money._moveSpeed = 10.0f;
            }};
}

struct MoneyWorld : gametest::GameWorldFixture {
    game::MoneyCounter wallet;
    engine::RecordingHapticSink haptics;
    MoneyWorld() {
        OpenScene();
        wallet.CurrenciesData = {{CurrencyType::Dollar, 0, 0}, {CurrencyType::Diamond, 0, 0}};
        // Haptic pulses go to a recording sink, whose list of amplitudes a test can read.
        game::HapticService::UseSink(&haptics);
    }
    void Seconds(float s) { Step(static_cast<int>(s / Frame + 0.5f)); }
};

} // namespace

// Slots fill a row first, then the next row, then the next floor. With 3 to a row and 2 rows, slot
// i lies on floor i / 6, row (i % 6) / 3 and place i % 3: slot 9 is floor 1, row 1, place 0, hence
// (0, 0.2, 0.8).
TEST_F(MoneyWorld, PileSlotsFollowTheLayout) {
    auto& pile = world.CreateObject("Pile");
    pile.GetTransform().SetPosition({5, 0, 5});
    game::CashStorage* storage = nullptr;
    {
        engine::World::BuildScope scope(world);
        game::StorageBase::Layout layout{
            3, 2, 2, 0.5f, 0.8f, 0.2f, game::VectorDirection::Right, game::VectorDirection::Forward};
        storage = &pile.AddComponent<game::CashStorage>();
        storage->Setup(pile.GetTransform(), layout);
    }
    const auto& points = storage->Points();
    ASSERT_EQ(points.size(), 12u);
    // Local positions keep the pile's own place at (5, 0, 5) out of the expected numbers.
    auto local = [&](int i) { return points[static_cast<std::size_t>(i)]->GetTransform().LocalPosition(); };
    ExpectNear(local(0), {0, 0, 0}, "slot 0 at the start");
    ExpectNear(local(2), {1.0f, 0, 0}, "slot 2: two row gaps");
    ExpectNear(local(3), {0, 0, 0.8f}, "slot 3: the next row");
    ExpectNear(local(5), {1.0f, 0, 0.8f}, "slot 5");
    ExpectNear(local(6), {0, 0.2f, 0}, "slot 6: back over the start, a floor up");
    ExpectNear(local(9), {0, 0.2f, 0.8f}, "slot 9: the next row of that floor");
    EXPECT_EQ(points[0]->Owner().Name(), "Point");
    EXPECT_TRUE(points[11]->Available());
}

// Eight slots to a floor stand 45 degrees apart on a radius of 2 round (1, 0, 2). Slot 2 is at 90
// degrees, so at (1, 0, 4); slot 10 is the same place one floor, 0.3, higher.
TEST_F(MoneyWorld, CircleSlotsStandRoundTheCentreFacingAlongTheCircle) {
    auto& pile = world.CreateObject("Circle");
    pile.GetTransform().SetPosition({1, 0, 2});
    game::CircleCashStorage* storage = nullptr;
    {
        engine::World::BuildScope scope(world);
        storage = &pile.AddComponent<game::CircleCashStorage>();
        storage->Setup(pile.GetTransform(), {2.0f, 0.3f, 8, 2});
    }
    const auto& points = storage->Points();
    ASSERT_EQ(points.size(), 16u);
    ExpectNear(points[0]->Position(), {3, 0, 2}, "slot 0 at angle 0");
    ExpectNear(points[2]->Position(), {1, 0, 4}, "slot 2 a quarter turn on");
    ExpectNear(points[10]->Position(), {1, 0.3f, 4}, "slot 2 of the second floor");
    // Compares a turned axis rather than the quaternions themselves, since a quaternion and its
    // negative are the same rotation.
    const Vector3 facing = points[2]->TargetQuaternionRotation() * Vector3(1, 0, 0);
    ExpectNear(facing, engine::EulerToQuaternion({0, -90, 0}) * Vector3(1, 0, 0),
               "slot 2 faces a yaw of -90");

    storage->Clear();
    EXPECT_TRUE(storage->Points().empty());
    // A storage without slots counts as full, not as one with room.
    EXPECT_FALSE(storage->CanStoreNew());
}

// A spawner asked for more than fits places what it can: 5 wanted and 3 slots give 3, and a full
// storage gives an empty result, not an error.
TEST_F(MoneyWorld, SpawnersPlaceWhatFitsAndTakeTheirSlots) {
    auto& pile = world.CreateObject("Pile");
    game::DefaultCashSpawner* spawner = nullptr;
    game::CashStorage* storage = nullptr;
    {
        engine::World::BuildScope scope(world);
        storage = &pile.AddComponent<game::CashStorage>();
        storage->Setup(pile.GetTransform(), {3, 1, 1, 0.5f, 0.8f, 0.2f, game::VectorDirection::Right,
                                             game::VectorDirection::Forward});
        spawner = &pile.AddComponent<game::DefaultCashSpawner>();
        spawner->SetTemplate(Bundle());
        spawner->_templateRotation = {0, 90, 0};
    }
    const auto placed = spawner->Spawn(5);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_FALSE(storage->CanStoreNew());
    EXPECT_TRUE(spawner->Spawn(2).empty());
    // Each bundle becomes a child of its slot, so it sits at local zero and moves with the pile.
    // The yaw of 90 turns forward (0, 0, 1) into (1, 0, 0).
    for (const auto& [bundle, slot] : placed) {
        EXPECT_FALSE(slot->Available());
        EXPECT_EQ(bundle->Parent(), &slot->GetTransform());
        ExpectNear(bundle->LocalPosition(), {0, 0, 0}, "on its slot");
        ExpectNear(bundle->LocalRotation() * Vector3(0, 0, 1), {1, 0, 0}, "turned by the template rotation");
    }
    placed[1].second->Release(); // a bundle flew away: its slot is free again, and it is the first free
    const auto again = spawner->Spawn(1);
    ASSERT_EQ(again.size(), 1u);
    // The same slot object is handed out again; no new one is made.
    EXPECT_EQ(again[0].second.Get(), placed[1].second.Get());
}

TEST_F(MoneyWorld, ADropLandsInARingAndOnlyThenCanBeCollected) {
    game::MoneySpawnerSettings settings;
    settings.Number = 4;
    settings.AmountPerOne = 7;
    settings.Radius = 2.0f;
    settings.MoveDuration = 0.5f;
    // The template starts as not collectable, so the flag seen after landing was set by the drop.
    settings.Template = MoneyTemplate(CurrencyType::Dollar, false);
    auto& dropperObject = world.CreateObject("Butterfly");
    dropperObject.GetTransform().SetPosition({10, 0, 0});
    auto& dropper = dropperObject.AddComponent<game::MoneyDropper>();
    dropper.SetSettings(settings);
    dropper.Drop();
    ASSERT_EQ(dropper.Dropped().size(), 4u);
    // Half way through the 0.5 s flight. The amount is already set, the permission to collect is
    // not.
    Seconds(0.25f);
    for (const auto& m : dropper.Dropped()) {
        EXPECT_FALSE(m->CanBeCollected) << "still in the air";
        EXPECT_EQ(m->Amount, 7);
    }
    // 0.6 s in all, past the landing.
    Seconds(0.35f);
    // Four pieces at quarter turns on a radius of 2 round (10, 0, 0), in the order they were
    // dropped.
    const Vector3 expected[] = {{12, 0, 0}, {10, 0, 2}, {8, 0, 0}, {10, 0, -2}};
    for (std::size_t i = 0; i < 4; ++i) {
        game::Money& m = *dropper.Dropped()[i];
        EXPECT_TRUE(m.CanBeCollected);
        EXPECT_NEAR(m.GetTransform().Position().x, expected[i].x, 0.3f) << i;
        EXPECT_NEAR(m.GetTransform().Position().z, expected[i].z, 0.3f) << i;
        EXPECT_TRUE(m.GetComponent<game::PickableAnimator>()->IsEnabled()) << "idles once landed";
    }
    dropper.DestroyAll();
    Step();
    EXPECT_TRUE(dropper.Dropped().empty());
}

namespace {
// The keeper's two money zones on a body the test moves.
struct KeeperZones : MoneyWorld {
    engine::Transform* keeper = nullptr;
    game::HeroMoneyCollector* collector = nullptr;
    // Money within 3 units is drawn in and within 0.5 credited. The zones are separate triggers,
    // so a piece passes through both on its way.
    KeeperZones() {
        engine::World::BuildScope scope(world);
        auto& body = world.CreateObject("Keeper");
        keeper = &body.GetTransform();
        // The zones are children of the keeper, so they travel with the body without any code
        // here.
        auto zone = [&](const char* name, float radius) -> game::TriggerListener& {
            auto& o = world.CreateObject(name, keeper);
            auto& c = o.AddComponent<engine::SphereCollider>();
            c.IsTrigger = true;
            c.Radius = radius;
            return o.AddComponent<game::TriggerListener>();
        };
        body.AddComponent<game::MoneyAttractor>().SetZone(zone("Attract", 3.0f));
        collector = &body.AddComponent<game::HeroMoneyCollector>();
        collector->Setup(zone("Collect", 0.5f), wallet, {0.5f, 0.1f, 10});
    }
    // Places money straight into the world without a drop, so the flag decides at once whether it
    // can be collected.
    game::Money& Put(const Vector3& at, CurrencyType type, bool collectable, int amount) {
        auto& m = *world.Instantiate(MoneyTemplate(type, collectable), at).GetComponent<game::Money>();
        m.SetAmount(amount);
        return m;
    }
};
} // namespace

// The note and the gem lie 2.5 away, inside the attracting radius of 3 but outside the collecting
// one; the piece at 8 is beyond both and stays out of the total.
TEST_F(KeeperZones, CollectableMoneySlidesInAtItsHeightAndIsCreditedOnce) {
    game::Money& note = Put({2.5f, 0.2f, 0}, CurrencyType::Dollar, true, 10);
    game::Money& gem = Put({0, 0.2f, -2.5f}, CurrencyType::Diamond, true, 2);
    game::Money& far = Put({8, 0.2f, 0}, CurrencyType::Dollar, true, 99);
    // Collecting destroys the objects, after which the plain references must not be used. A Ref
    // turns false instead and can be tested.
    engine::Ref<game::Money> noteRef(note), gemRef(gem);
    Step(2);
    EXPECT_TRUE(note.Attracted());
    EXPECT_FALSE(far.Attracted());
    const float height = note.GetTransform().Position().y;
    Step(3);
    EXPECT_FLOAT_EQ(note.GetTransform().Position().y, height) << "keeps its height while it slides";
    EXPECT_LT(note.GetTransform().Position().x, 2.5f);
    Seconds(0.6f);
    EXPECT_FALSE(noteRef) << "collected and removed";
    EXPECT_FALSE(gemRef);
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 10);
    EXPECT_EQ(wallet.Amount(CurrencyType::Diamond), 2) << "credited to its own currency";
    // One more second shows that the credit is not repeated.
    Seconds(1.0f);
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 10);
}

// The coin already lies in the collecting zone when it lands, so no new enter event tells the
// collector. It has to look again at what stands in the zone, and the coin goes within 0.25 s.
TEST_F(KeeperZones, FlyingMoneyPassesUntilItLandsThenGoesAtTheNextCheck) {
    game::Money& coin = Put({0.2f, 0, 0}, CurrencyType::Dollar, false, 5);
    engine::Ref<game::Money> ref(coin);
    Seconds(0.5f);
    EXPECT_TRUE(ref) << "not collectable: untouched";
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 0);
    coin.OnLand();
    Seconds(0.25f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(wallet.Amount(CurrencyType::Dollar), 5);
}

TEST_F(KeeperZones, QuickCollectionsRiseInPitchAndHapticUntilAPause) {
    auto& sfx = world.CreateObject("Sfx").AddComponent<game::SfxPlayService>();
    game::ServiceLocator::Initialize(world);
    auto& body = world.CreateObject("Keeper2");
    auto& zone = body.AddComponent<game::TriggerListener>();
    // From here the pointer means this second collector. Its zone has no collider and its effects
    // are called directly, so no money is needed.
    collector = &body.AddComponent<game::HeroMoneyCollector>();
    collector->Setup(zone, wallet, {0.5f, 0.1f, 10});
    Step();
    std::vector<float> pitches;
    for (int i = 0; i < 3; ++i) {
        collector->PlayCollectFx(true, true);
        pitches.push_back(sfx.Pitch());
        // A gap of 0.1 s keeps the run going and each collection adds 0.1 to the pitch: 1.0, 1.1,
        // 1.2. The full second after the loop ends the run, and the next starts at 1.0.
        Seconds(0.1f);
    }
    Seconds(1.0f);
    collector->PlayCollectFx(true, true);
    pitches.push_back(sfx.Pitch());
    ASSERT_EQ(pitches.size(), 4u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    EXPECT_FLOAT_EQ(pitches[1], 1.1f);
    EXPECT_FLOAT_EQ(pitches[2], 1.2f);
    EXPECT_FLOAT_EQ(pitches[3], 1.0f) << "a pause starts a new run";
    const auto& felt = haptics.Emitted();
    // One pulse for each call. Their strength follows the same run as the pitch: it rises three
    // times, then falls back to the first value.
    ASSERT_EQ(felt.size(), 4u);
    EXPECT_LT(felt[0].Amplitude, felt[1].Amplitude);
    EXPECT_LT(felt[1].Amplitude, felt[2].Amplitude);
    EXPECT_FLOAT_EQ(felt[3].Amplitude, felt[0].Amplitude);
}
