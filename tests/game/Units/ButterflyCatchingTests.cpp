/*
 * Checks how HeroButterflyCatcher catches butterflies in a trigger ring it shares with a
 * HeroCatcher: when a catch starts, when it finishes, and what leaving the ring or disabling the
 * catcher does to it. The cases sit in a table, and each runs in a fresh NetWorld whose
 * constructor builds the keeper, the ring and both catchers. A case makes butterflies far away,
 * enables the catcher, moves them in or out and steps time. Results show in the butterfly's own
 * state and in the fixture's counters for rewards and destructions.
 */
#include "game/GameTestWorld.h"

#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/Animals/Butterfly.h"
#include "game/Animals/ButterflySettings.h"
#include "game/Animals/CatchBar.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/Units/CatchSettings.h"
#include "game/Units/HeroCode/HeroButterflyCatcher.h"
#include "game/Units/HeroCode/HeroCatcher.h"
#include "game/Units/LeaderSettings.h"
#include "game/Units/UnitLeader.h"

#include <functional>

using namespace engine;
using game::Butterfly;

namespace {

// Counts into the fixture and not into itself, so the total can still be read after the butterfly
// and this component are gone. Drops must point at a counter before Drop runs; Make sets it.
struct CountingReward final : engine::Component, game::IRewardDropper {
    int* Drops = nullptr;
    void Drop() override { ++*Drops; }
};

struct NetWorld : gametest::GameWorldFixture {
    // The cases count on a 1 s catch and a 0.5 s grace delay, so changing either means reworking
    // their step times.
    game::CatchSettings catchSettings{1.0f, 2.0f, 0.5f};
    game::LeaderSettings leaderSettings;
    game::ButterflySettings butterflySettings;
    game::HeroCatcher* catcher = nullptr;
    game::HeroButterflyCatcher* net = nullptr;
    int drops = 0;
    int destroyed = 0;

    NetWorld() {
        OpenScene();
        engine::World::BuildScope scope(world);
        auto& keeper = world.CreateObject("Keeper");
        // A full line: butterflies need no free place in it.
        leaderSettings.AnimalsAmount = 0;
        auto& points = world.CreateObject("FollowPoints", &keeper.GetTransform())
                           .AddComponent<game::DefaultPointsStorage>();
        keeper.AddComponent<game::UnitLeader>().Setup(leaderSettings, points);
        auto& ring = world.CreateObject("Ring", &keeper.GetTransform());
        auto& collider = ring.AddComponent<SphereCollider>();
        collider.IsTrigger = true;
        collider.Radius = 2.0f;
        auto& listener = ring.AddComponent<game::TriggerListener>();
        game::UnitCatcher::References refs;
        refs.CatchZone = &listener;
        refs.CatchZoneCollider = &collider;
        refs.Settings = &catchSettings;
        refs.ShowModel = false;
        catcher = &keeper.AddComponent<game::HeroCatcher>();
        catcher->SetReferences(refs);
        net = &keeper.AddComponent<game::HeroButterflyCatcher>();
        // The net listens to the same ring as the catcher and is given the catcher itself, which
        // is how the cases switch the net on and off through the catcher alone.
        net->Setup(listener, *catcher, catchSettings);
    }
    // Butterflies start at z 50, far beyond the 2 m ring, and 3 m apart in x so that their 0.3 m
    // bodies do not touch. The returned reference dangles once a catch removes the butterfly, so
    // the cases wrap it in an engine::Ref.
    Butterfly& Make() {
        engine::World::BuildScope scope(world);
        auto& o = world.CreateObject("Butterfly");
        o.GetTransform().SetPosition({static_cast<float>(_n++) * 3, 0, 50});
        o.AddComponent<SphereCollider>().Radius = 0.3f;
        auto& bar = world.CreateObject("Bar", &o.GetTransform());
        auto& images = bar.AddComponent<game::ImagesVisibilityController>();
        auto& fill = bar.AddComponent<engine::Image>();
        auto& catchBar = bar.AddComponent<game::CatchBar>();
        catchBar.Setup(images, fill);
        auto& reward = o.AddComponent<CountingReward>();
        reward.Drops = &drops;
        auto& b = o.AddComponent<Butterfly>();
        Butterfly::References r;
        r.Settings = &butterflySettings;
        r.Bar = &catchBar;
        r.MoneyDropper = &reward;
        b.SetReferences(std::move(r));
        b.Destroyed.Subscribe([this](Butterfly&) { ++destroyed; });
        return b;
    }
    int _n = 0;
    static void In(Butterfly& b, float x = 0.5f) { b.GetTransform().SetPosition({x, 0, 0}); }
    static void Out(Butterfly& b) { b.GetTransform().SetPosition({0, 0, 20}); }
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    // The Ref is tested first because a caught butterfly may already be removed, and IsCaught
    // could not be called on it then.
    static bool Gone(const engine::Ref<Butterfly>& b) { return !b || b->IsCaught(); }
};

// The name becomes part of the gtest name, so it must be unique in the table and made of letters,
// digits or underscores.
struct ButterflyCase {
    const char* name;
    std::function<void(NetWorld&)> run;
};

const ButterflyCase kButterflyCases[] = {
    {"SeveralEnteringAtOnceAreCaughtInParallelAfterTheCatchTime",
     [](NetWorld& w) {
         engine::Ref<Butterfly> a(w.Make()), b(w.Make()), c(w.Make());
         w.catcher->Enable();
         w.Step();
         NetWorld::In(*a, 0.2f), NetWorld::In(*b, 0.6f), NetWorld::In(*c, 1.0f);
         w.Step(2);
         EXPECT_TRUE(a->IsCatching() && b->IsCatching() && c->IsCatching()) << "no limit on parallel catches";
         // With the 2 steps above, these 51 reach about 0.88 s, short of the 1 s finish; the 12
         // steps further down bring it to about 1.08 s, just past it.
         w.Seconds(0.85f);
         EXPECT_FALSE(a->IsCaught() || b->IsCaught() || c->IsCaught()) << "not before the catch time";
         EXPECT_EQ(w.drops, 0);
         w.Seconds(0.2f);
         EXPECT_TRUE(NetWorld::Gone(a) && NetWorld::Gone(b) && NetWorld::Gone(c));
         EXPECT_EQ(w.drops, 3) << "each caught butterfly drops its reward once";
         EXPECT_EQ(w.destroyed, 3);
         // Gone also accepts a butterfly that is caught but still exists, so these two steps give
         // the removal time to happen before the Refs are tested for empty.
         w.Step(2);
         EXPECT_FALSE(a || b || c) << "caught butterflies are removed";
         EXPECT_TRUE(w.net->CatchingButterflies().empty());
     }},
    {"OnlyWhileTheCatcherIsSwitchedOnByACatchZone",
     [](NetWorld& w) {
         engine::Ref<Butterfly> a(w.Make());
         NetWorld::In(*a);
         // This is twice the catch time, so a net that worked while switched off would have
         // finished by now.
         w.Seconds(2.0f);
         EXPECT_FALSE(a->IsCatching() || a->IsCaught()) << "outside every catch zone the net does nothing";
         w.catcher->Enable(); // the ring's collider comes back on: a fresh enter
         w.Step(2);
         EXPECT_TRUE(a->IsCatching());
         w.Seconds(1.05f);
         EXPECT_TRUE(NetWorld::Gone(a));
         EXPECT_EQ(w.drops, 1);
     }},
    {"BackWithinTheGraceDelayIsStillCaughtAtTheFirstFinishTime",
     [](NetWorld& w) {
         engine::Ref<Butterfly> a(w.Make());
         w.catcher->Enable();
         w.Step();
         NetWorld::In(*a);
         w.Step(2);
         ASSERT_TRUE(a->IsCatching());
         w.Seconds(0.3f);
         NetWorld::Out(*a);
         w.Seconds(0.3f); // shorter than the 0.5 s grace
         NetWorld::In(*a);
         w.Step(2);
         EXPECT_TRUE(w.net->AbortTargets().empty()) << "coming back cancels the abort";
         // Since the return, just 2 + 21 steps have run, about 0.38 s, so a catch restarted on
         // re-entry could not be done yet. Counted from the first entry it is 61 steps, which
         // leaves almost no slack: shortening one of the waits above can break the case.
         w.Seconds(0.35f); // about 1.0 s after the start
         EXPECT_TRUE(NetWorld::Gone(a)) << "the first scheduled finish stands";
     }},
    {"AwayLongerThanTheGraceDelayAbortsAndANewEnterStartsAgain",
     [](NetWorld& w) {
         engine::Ref<Butterfly> a(w.Make());
         w.catcher->Enable();
         w.Step();
         NetWorld::In(*a);
         w.Step(2);
         w.Seconds(0.3f);
         NetWorld::Out(*a);
         w.Seconds(0.6f);
         EXPECT_FALSE(a->IsCatching());
         EXPECT_FALSE(a->IsCaught());
         // At the end of this wait 116 steps, about 1.93 s, have passed since the first entry,
         // well beyond the 1 s at which the first finish was due.
         w.Seconds(1.0f);
         EXPECT_FALSE(a->IsCaught()) << "the first finish was cancelled with the abort";
         NetWorld::In(*a);
         w.Step(2);
         EXPECT_TRUE(a->IsCatching());
         w.Seconds(0.85f);
         EXPECT_FALSE(a->IsCaught());
         w.Seconds(0.2f);
         EXPECT_TRUE(NetWorld::Gone(a));
     }},
    {"StepsOutOfTheMeadowNoNewCatchStartsTheRunningOneCompletes",
     [](NetWorld& w) {
         engine::Ref<Butterfly> a(w.Make()), b(w.Make());
         w.catcher->Enable();
         w.Step();
         NetWorld::In(*a);
         w.Step(2);
         w.Seconds(0.2f);
         w.catcher->Disable(); // the keeper walked out of the meadow
         NetWorld::In(*b, 1.0f);
         // If switching off counted as leaving, the 0.5 s grace would end about 0.73 s after
         // entry, before the finish at 1 s, and a would be let go. For b, 1.5 s is long enough to
         // complete a catch had one begun.
         w.Seconds(1.5f);
         EXPECT_TRUE(NetWorld::Gone(a)) << "the net had it already";
         EXPECT_FALSE(b->IsCatching() || b->IsCaught()) << "nothing new starts outside the meadow";
         EXPECT_EQ(w.drops, 1);
     }},
};

// WithParamInterface adds GetParam to a fixture that already has its own base class, so NetWorld
// itself needs no knowledge of the table.
struct ButterflyCatching : NetWorld, ::testing::WithParamInterface<ButterflyCase> {};

TEST_P(ButterflyCatching, Case) {
    GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(Net, ButterflyCatching, ::testing::ValuesIn(kButterflyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
