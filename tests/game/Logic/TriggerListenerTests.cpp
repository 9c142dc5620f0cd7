/*
 * Checks that a trigger listener keeps its list of colliders and its Entered and Canceled events
 * in step, then covers a catch zone that relies on those events and a random draw from a range.
 * Most tests call OnTriggerEnter and OnTriggerExit themselves on bodies parked out of reach, so a
 * change in the list has one known cause. The two tests about physics step the world instead and
 * let real overlaps send the notices. An entry whose collider was destroyed stays in the list
 * until IsInZone is next asked, so the order of size checks and IsInZone calls matters.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "game/Extensions/Extensions.h"
#include "game/Extensions/Range.h"
#include "game/Logic/CatchZone.h"
#include "game/Logic/ICatcher.h"
#include "game/Logic/MultipleTriggerListener.h"
#include "game/Logic/TriggerListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using game::TriggerListener;

namespace {

// Counts calls instead of holding an on/off flag, so a repeated or missing Enable shows up as a
// wrong number.
struct FakeCatcher : Component, game::ICatcher {
    int enabled = 0;
    int disabled = 0;
    void Enable() override { ++enabled; }
    void Disable() override { ++disabled; }
};

struct TriggerFixture : ::testing::Test {
    World world{5};
    TriggerListener* zone = nullptr;

    void SetUp() override {
        auto& z = world.CreateObject("zone");
        z.AddComponent<SphereCollider>().IsTrigger = true;
        zone = &z.AddComponent<TriggerListener>();
    }
    // Far from the zone and from each other, so the physics world reports nothing on its own: these
    // tests hand the listener its notices directly.
    Collider& Body(const std::string& name, Transform* parent = nullptr) {
        auto& o = world.CreateObject(name, parent);
        // The counter goes up before it is used, so parentless bodies land at x = 110, 120, 130
        // and so on. A body with a parent is not moved and takes no number; the caller has to
        // place the parent away from the zone.
        if (!parent) o.GetTransform().SetPosition({100.0f + 10.0f * static_cast<float>(++_bodies), 0, 0});
        return o.AddComponent<SphereCollider>();
    }
    int _bodies = 0;
    // Compares addresses and adds 0 or 1 per entry, so a collider listed twice counts as 2. An
    // entry whose collider is gone matches nothing.
    static int Count(const TriggerListener& l, const Collider& c) {
        int n = 0;
        for (const auto& r : l.CollidersInZone)
            n += r.Get() == &c;
        return n;
    }
};

} // namespace

TEST_F(TriggerFixture, HandlersSeeTheListAlreadyUpdated) {
    Collider& body = Body("body");
    std::vector<int> countsInHandlers;
    // The handlers count entries while the event is running, which is what proves the order: an
    // exit that raised Canceled before removing its entry would record 1 where 0 is expected.
    zone->Entered.Subscribe([&](Collider& c) {
        EXPECT_EQ(&c, &body);
        countsInHandlers.push_back(Count(*zone, c));
    });
    zone->Canceled.Subscribe([&](Collider& c) { countsInHandlers.push_back(Count(*zone, c)); });
    zone->OnTriggerEnter(body);
    zone->OnTriggerExit(body);
    zone->OnTriggerEnter(body);
    zone->OnTriggerEnter(body); // a second enter makes a second entry
    zone->OnTriggerExit(body);
    EXPECT_EQ(countsInHandlers, (std::vector<int>{1, 0, 1, 2, 1}));
    EXPECT_EQ(Count(*zone, body), 1);
    // Two enters and one exit leave one entry, and one is enough to be in the zone.
    EXPECT_TRUE(zone->IsInZone(body.Owner()));
}

TEST_F(TriggerFixture, LeavingWithoutEnteringRaisesCanceledAndKeepsTheList) {
    Collider& a = Body("a");
    Collider& b = Body("b");
    int canceled = 0;
    zone->Canceled.Subscribe([&](Collider&) { ++canceled; });
    zone->OnTriggerEnter(a);
    // The second body was never listed, yet its exit still raises Canceled. A subscriber therefore
    // can't assume that a matching Entered came first.
    zone->OnTriggerExit(b);
    EXPECT_EQ(canceled, 1);
    ASSERT_EQ(zone->CollidersInZone.size(), 1u);
    EXPECT_EQ(zone->CollidersInZone[0].Get(), &a);
}

TEST_F(TriggerFixture, IsInZoneDropsDestroyedCollidersAndIgnoresChildren) {
    auto& parent = world.CreateObject("keeper");
    parent.GetTransform().SetPosition({-100, 0, 0});
    Collider& childCollider = Body("keeper-body", &parent.GetTransform());
    Collider& doomed = Body("doomed");
    Collider& other = Body("other");
    zone->OnTriggerEnter(childCollider);
    zone->OnTriggerEnter(doomed);
    zone->OnTriggerEnter(other);
    EXPECT_FALSE(zone->IsInZone(parent)); // the collider sits on a child, not on the keeper himself
    EXPECT_TRUE(zone->IsInZone(childCollider.Owner()));

    SceneObject& doomedObject = doomed.Owner();
    doomedObject.Destroy();
    int canceled = 0;
    zone->Canceled.Subscribe([&](Collider&) { ++canceled; });
    world.RunFrames(1, 0.02f);
    EXPECT_EQ(zone->CollidersInZone.size(), 3u); // the dead entry waits for the next IsInZone
    // Asking about one object clears dead entries of others too: three entries become two, the
    // child's collider and this one.
    EXPECT_TRUE(zone->IsInZone(other.Owner()));
    EXPECT_EQ(zone->CollidersInZone.size(), 2u);
    // Clearing a dead entry is silent. Code that pairs Entered with Canceled gets no second half
    // for a destroyed body.
    EXPECT_EQ(canceled, 0);
}

TEST_F(TriggerFixture, MultipleTriggerListenerBehavesTheSame) {
    // Both listeners sit on one object, but the notices below go straight to the new one, so the
    // zone's own list plays no part in the result.
    auto& l = zone->Owner().AddComponent<game::MultipleTriggerListener>();
    Collider& body = Body("body");
    int entered = 0;
    l.Entered.Subscribe([&](Collider&) { ++entered; });
    l.OnTriggerEnter(body);
    l.OnTriggerEnter(body);
    l.OnTriggerExit(body);
    EXPECT_EQ(entered, 2);
    EXPECT_TRUE(l.IsInZone(body.Owner()));
    EXPECT_EQ(zone->Owner().GetComponent<TriggerListener>(), zone); // not mistaken for the zone's listener
}

TEST_F(TriggerFixture, CatchZoneSwitchesOnlyCatchers) {
    auto& cz = zone->Owner().AddComponent<game::CatchZone>();
    cz.SetZone(*zone); // set up after OnEnable: it must still listen
    Collider& keeper = Body("keeper");
    auto& catcher = keeper.Owner().AddComponent<FakeCatcher>();
    // Has a collider but no catcher, so its enter and exit must pass without touching the keeper's
    // counts.
    Collider& tourist = Body("tourist");
    zone->OnTriggerEnter(keeper);
    zone->OnTriggerEnter(tourist);
    EXPECT_EQ(catcher.enabled, 1);
    zone->OnTriggerExit(tourist);
    zone->OnTriggerExit(keeper);
    EXPECT_EQ(catcher.disabled, 1);
    cz.SetEnabled(false);
    // The listener itself is still on and takes this enter; only the switched-off catch zone
    // ignores it, so the count stays at 1.
    zone->OnTriggerEnter(keeper);
    EXPECT_EQ(catcher.enabled, 1);
}

TEST(RangeTest, DrawsFromMinToOneAboveMax) {
    World world{11};
    const game::Range range{2.0f, 4.0f};
    // Both start outside the possible results, on the wrong side, so the first draw replaces them.
    float lo = 100, hi = -100;
    for (int i = 0; i < 2000; ++i) {
        const float v = game::Extensions::GetRandomValue(range);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Over 2000 draws spread across a width of 3, missing the lowest 0.1 is practically
    // impossible, so this fails only if the low end is out of reach.
    EXPECT_LT(lo, 2.1f);
    EXPECT_GT(hi, 4.5f); // beyond Max: the upper end is Max + 1
}

TEST_F(TriggerFixture, PhysicsNoticesFillTheListAndADestroyedBodySendsNoCancel) {
    std::vector<std::string> log;
    zone->Entered.Subscribe([&](Collider& c) { log.push_back("in " + c.Owner().Name()); });
    zone->Canceled.Subscribe([&](Collider& c) { log.push_back("out " + c.Owner().Name()); });
    Collider& walker = Body("walker");
    Collider& doomed = Body("doomed");
    // The bodies are still parked at x = 110 and 120, so stepping physics now must log nothing.
    world.RunFrames(3, 0.02f);
    EXPECT_TRUE(log.empty());
    walker.GetTransform().SetPosition({0.3f, 0, 0});
    doomed.GetTransform().SetPosition({-0.3f, 0, 0});
    world.RunFrames(3, 0.02f);
    EXPECT_TRUE(zone->IsInZone(walker.Owner()));
    EXPECT_TRUE(zone->IsInZone(doomed.Owner()));
    doomed.Owner().Destroy();
    walker.GetTransform().SetPosition({50, 0, 0});
    world.RunFrames(3, 0.02f);
    // Two enters and the walker's exit. The order of the two enters is left open, and only the
    // last entry is compared by name.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "out walker"); // and nothing for the destroyed body
    // The one entry left belongs to the destroyed body; the IsInZone call on the next line removes
    // it, which is why the list is empty only afterwards.
    EXPECT_EQ(zone->CollidersInZone.size(), 1u);
    EXPECT_FALSE(zone->IsInZone(walker.Owner()));
    EXPECT_TRUE(zone->CollidersInZone.empty());
}

// A listener switched off while bodies come and go keeps its list true, so a zone's owner that is
// enabled again sees exactly what is inside.
TEST(TriggerListenerPhysics, DisabledListenerKeepsItsListTrue) {
    World world{3};
    auto& z = world.CreateObject("zone");
    z.AddComponent<SphereCollider>().Radius = 1.0f;
    z.GetComponent<SphereCollider>()->IsTrigger = true;
    auto& listener = z.AddComponent<TriggerListener>();
    auto& a = world.CreateObject("a");
    a.AddComponent<SphereCollider>().Radius = 0.2f;
    auto& b = world.CreateObject("b");
    b.AddComponent<SphereCollider>().Radius = 0.2f;
    b.GetTransform().SetPosition({20, 0, 0});
    // Frames as long as the fixed step give physics time for a step in each single frame.
    const float dt = world.GetTime().FixedDeltaTime();
    world.RunFrames(1, dt);
    ASSERT_TRUE(listener.IsInZone(a));
    listener.SetEnabled(false);
    a.GetTransform().SetPosition({20, 0, 5}); // leaves while the listener is off
    b.GetTransform().SetPosition({0, 0, 0});  // comes in while the listener is off
    world.RunFrames(1, dt);
    // While off, the listener has dropped one body and added the other, so switching it on again
    // needs no rescan.
    EXPECT_FALSE(listener.IsInZone(a));
    EXPECT_TRUE(listener.IsInZone(b));
    listener.SetEnabled(true);
    b.GetTransform().SetPosition({20, 0, 0});
    world.RunFrames(1, dt);
    EXPECT_FALSE(listener.IsInZone(b));
    EXPECT_TRUE(listener.CollidersInZone.empty());
    // Deactivating the zone's object drops notices: the list keeps what it had until it is back.
    b.GetTransform().SetPosition({0, 0, 0});
    world.RunFrames(1, dt);
    EXPECT_TRUE(listener.IsInZone(b));
}
