/*
 * Drives an interactable zone through simulated frames and checks the order of its events, its
 * progress fill, the alpha of its visual and its scale animation. The fixture wires one zone whose
 * Started, Aborted and Finished events append strings to a shared log, so a test compares the
 * whole history at once. Each fixture test runs one frame before it starts or aborts anything,
 * then moves time on and looks at the state in between. Two further tests build worlds of their
 * own, for the marker that grows around a zone and for the builder of the fill ring.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/Interact/IInteractive.h"
#include "game/Interact/Interactable.h"
#include "game/Interact/InteractionFillBuilder.h"
#include "game/Interact/InteractionZoneVisualizer.h"
#include "game/Logic/IHero.h"
#include "game/Logic/TriggerListener.h"
#include "game/UI/ImagesVisibilityController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using game::Interactable;

namespace {

constexpr float kInteractStep = 0.02f;

// Stands in for whoever carries out the interaction. It writes to the fixture's log, so its place
// among the zone's events can be compared; log must be set before the interaction finishes,
// because it is dereferenced unchecked.
struct Party : Component, game::IInteractive {
    std::vector<std::string>* log = nullptr;
    Interactable* seen = nullptr;
    void FinishInteraction(Interactable& i) override {
        seen = &i;
        log->push_back("party");
    }
};

// Carries no behaviour: having IHero beside a collider is what sets the keeper apart from the
// visitor in the zone test.
struct InteractingKeeper : Component, game::IHero {};

struct InteractableFixture : ::testing::Test {
    std::vector<std::string> log;
    World world{9};
    Interactable* interactable = nullptr;
    Image* fill = nullptr;
    Image* visualImage = nullptr;
    Transform* scaled = nullptr;
    // Grows to twice the size within 0.1 s, short enough that the scale has settled by the time a
    // test looks at it.
    game::ScaleSettings scale{{2, 2, 2}, 0.1f, Ease::Linear};

    void SetUp() override {
        World::BuildScope scope(world);
        auto& root = world.CreateObject("buy-zone");
        interactable = &root.AddComponent<Interactable>();
        auto& f = world.CreateObject("fill", &root.GetTransform());
        fill = &f.AddComponent<Image>();
        auto& v = world.CreateObject("visual", &root.GetTransform());
        visualImage = &v.AddComponent<Image>();
        auto& visual = v.AddComponent<game::ImagesVisibilityController>();
        visual.AddImage(*visualImage);
        scaled = &v.GetTransform();
        interactable->SetProgressFill(fill);
        interactable->SetVisual(&visual, false, true, true);
        interactable->SetScaleVisual(*scaled, scale);
        // The duration is cut to whole seconds, so 0.5 s and 0.2 s both log "started 0".
        interactable->Started.Subscribe(
            [this](float d) { log.push_back("started " + std::to_string(int(d))); });
        interactable->Aborted.Subscribe([this] { log.push_back("aborted"); });
        // Reads Interact() from inside the event: the expected "interact=1" means the flag is
        // still up while subscribers run and drops afterwards.
        interactable->Finished.Subscribe([this] {
            log.push_back(std::string("finished, interact=") + (interactable->Interact() ? "1" : "0"));
        });
    }
    // Rounds to the nearest frame count, since a plain cast could lose a frame to float division:
    // 0.96 s gives 48 frames, 0.26 s gives 13.
    void Seconds(float s) { world.RunFrames(static_cast<int>(s / kInteractStep + 0.5f), kInteractStep); }
};

} // namespace

TEST_F(InteractableFixture, FirstFrameHidesTheVisualAndAFullFillFinishes) {
    Seconds(kInteractStep);
    EXPECT_FLOAT_EQ(visualImage->Alpha(), 0.0f); // hidden at once: not shown on start
    interactable->StartInteraction(1.0f, true);
    EXPECT_TRUE(interactable->Interact());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    Seconds(0.5f);
    EXPECT_GT(fill->FillAmount(), 0.3f);
    EXPECT_LT(fill->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(visualImage->Alpha(), 1.0f); // shown smoothly, 0.2 s
    EXPECT_EQ(scaled->LocalScale(), Vector3(2, 2, 2));
    // 25 frames before and 30 now make 1.1 s, past the end of the 1 s fill.
    Seconds(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"started 1", "finished, interact=1"}));
    EXPECT_FALSE(interactable->Interact());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f); // emptied at once on finish
    Seconds(0.3f);
    EXPECT_EQ(scaled->LocalScale(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(visualImage->Alpha(), 0.0f);
}

// Abort needs no running interaction. The fill and the scale are set by hand to values no start
// produced, and both must still return to rest, with the abort reported at once.
TEST_F(InteractableFixture, AbortOnIdleStillDrainsScalesDownAndReports) {
    Seconds(kInteractStep);
    fill->SetFillAmount(1.0f);
    scaled->SetLocalScale({3, 3, 3});
    interactable->AbortInteraction();
    EXPECT_EQ(log, (std::vector<std::string>{"aborted"}));
    EXPECT_FALSE(interactable->Interact());
    Seconds(0.26f);
    EXPECT_GT(fill->FillAmount(), 0.0f); // half way through the 0.5 s drain
    EXPECT_LT(fill->FillAmount(), 1.0f);
    // 26 frames in all, 0.52 s, just past the 0.5 s drain.
    Seconds(0.26f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    EXPECT_EQ(scaled->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(InteractableFixture, LeavingJustBeforeTheEndNeverFinishes) {
    Seconds(kInteractStep);
    interactable->StartInteraction(1.0f, true);
    // 48 of the 50 frames the fill needs, so the abort comes two frames before the finish.
    Seconds(0.96f);
    const float reached = fill->FillAmount();
    EXPECT_GT(reached, 0.9f);
    interactable->AbortInteraction();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    // By now 1.5 s have passed since the abort, longer than a whole fill, so a finish left
    // scheduled would show in the log.
    Seconds(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"started 1", "aborted"}));
}

// Drain and fill both write the same image. A new start must drop the drain and begin at zero, or
// the two would fight over the fill amount and the second interaction would seem to begin part
// way.
TEST_F(InteractableFixture, ComingBackWhileTheFillDrainsStartsTheFillFromEmpty) {
    Seconds(kInteractStep);
    interactable->StartInteraction(1.0f, true);
    Seconds(0.6f);
    interactable->AbortInteraction();
    Seconds(0.1f); // the drain is still under way
    ASSERT_GT(fill->FillAmount(), 0.3f);
    interactable->StartInteraction(1.0f, true);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    Seconds(kInteractStep);
    EXPECT_LT(fill->FillAmount(), 0.1f); // one frame of the new fill, not the old drain's value
    Seconds(0.2f);
    EXPECT_LT(fill->FillAmount(), 0.5f);
    // 1, 10 and 45 frames since the second start make 1.12 s, so the second fill completes a full
    // second of its own rather than using the time of the aborted one.
    Seconds(0.9f);
    EXPECT_EQ(log, (std::vector<std::string>{"started 1", "aborted", "started 1", "finished, interact=1"}));
}

// With false as the second argument the fill runs the other way: it starts at 1 and empties over
// the duration, and reaching the end still counts as a finish.
TEST_F(InteractableFixture, CountdownDrainsAFullFill) {
    Seconds(kInteractStep);
    interactable->StartInteraction(2.0f, false);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    Seconds(1.0f);
    EXPECT_LT(fill->FillAmount(), 1.0f);
    EXPECT_GT(fill->FillAmount(), 0.0f);
    // 50 and 52 frames make 2.04 s, just past the 2 s countdown.
    Seconds(1.04f);
    EXPECT_EQ(log, (std::vector<std::string>{"started 2", "finished, interact=1"}));
}

// The party's callback comes before the Finished event, so subscribers may rely on what the party
// has already done.
TEST_F(InteractableFixture, InteractivePartyIsToldBeforeFinishedSubscribers) {
    auto& party = world.CreateObject("cleaner").AddComponent<Party>();
    party.log = &log;
    Seconds(kInteractStep);
    interactable->StartInteraction(party, 0.5f);
    Seconds(0.54f);
    EXPECT_EQ(log, (std::vector<std::string>{"started 0", "party", "finished, interact=1"}));
    EXPECT_EQ(party.seen, interactable);
}

// Pins down the order inside a finish: handlers run first and the flag is cleared after them. A
// start made by a handler therefore keeps its fill but loses its Interact() state.
TEST_F(InteractableFixture, StartFromInsideFinishedEndsIdleWhileItsFillRuns) {
    bool restarted = false;
    interactable->Finished.Subscribe([&] {
        // Lets the first finish restart and no other; without it every finish would start one more
        // fill.
        if (restarted) return;
        restarted = true;
        interactable->StartInteraction(1.0f, true);
    });
    Seconds(kInteractStep);
    interactable->StartInteraction(0.2f, true);
    Seconds(0.24f);
    EXPECT_TRUE(restarted);
    EXPECT_FALSE(interactable->Interact()); // the outer finish cleared it after the handler started anew
    Seconds(0.5f);
    EXPECT_GT(fill->FillAmount(), 0.3f); // and the new fill is still running
}

TEST_F(InteractableFixture, DestroyedInteractableNeverFinishes) {
    Seconds(kInteractStep);
    interactable->StartInteraction(0.5f, true);
    Seconds(0.2f);
    // The fill image lives on elsewhere: only the interactable dies.
    fill->Owner().GetTransform().SetParent(nullptr);
    // Dies after 10 of the 25 frames its fill needs. The following 50 frames would reveal a finish
    // that outlived its owner.
    interactable->Owner().Destroy();
    Seconds(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"started 0"}));
}

TEST(InteractionZoneVisualizerTest, GrowsOnlyForTheKeeperAndReturnsToTheRememberedScale) {
    World world{2};
    game::UniformScaleSettings settings{2.0f, 0.4f, Ease::Linear};
    auto& zoneObject = world.CreateObject("zone");
    zoneObject.AddComponent<SphereCollider>().IsTrigger = true;
    auto& zone = zoneObject.AddComponent<game::TriggerListener>();
    auto& marker = world.CreateObject("marker", &zoneObject.GetTransform());
    // A start scale other than 1 tells multiplying from setting: 1.5 times the factor 2 gives 3,
    // and the way back must end at 1.5, not at 1.
    marker.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    auto& visualizer = zoneObject.AddComponent<game::InteractionZoneVisualizer>();
    visualizer.Setup(zone, marker.GetTransform(), settings);

    // Bodies walk in and out; the physics world tells the zone.
    auto& keeper = world.CreateObject("keeper");
    keeper.GetTransform().SetPosition({20, 0, 0});
    keeper.AddComponent<SphereCollider>();
    keeper.AddComponent<InteractingKeeper>();
    auto& visitor = world.CreateObject("visitor");
    visitor.GetTransform().SetPosition({-20, 0, 0});
    visitor.AddComponent<SphereCollider>();
    auto scale = [&] { return marker.GetTransform().LocalScale().x; };

    // The visitor stands in the zone from here on, so later changes of scale come from the keeper
    // alone.
    visitor.GetTransform().SetPosition({0, 0, 0});
    world.RunFrames(30, kInteractStep);
    EXPECT_FLOAT_EQ(scale(), 1.5f);

    keeper.GetTransform().SetPosition({0.2f, 0, 0});
    // 6 frames are 0.12 s of the 0.4 s growth, which leaves the scale between its two ends.
    world.RunFrames(6, kInteractStep); // part of the way to 3
    EXPECT_GT(scale(), 1.5f);
    EXPECT_LT(scale(), 3.0f);
    keeper.GetTransform().SetPosition({20, 0, 0}); // leaves before it finished growing
    world.RunFrames(30, kInteractStep);
    EXPECT_FLOAT_EQ(scale(), 1.5f);

    // Growing again after an interrupted growth must reach 3 once more, which fails if the
    // remembered scale was taken half way.
    keeper.GetTransform().SetPosition({0.2f, 0, 0});
    world.RunFrames(30, kInteractStep);
    EXPECT_FLOAT_EQ(scale(), 3.0f);
    visitor.GetTransform().SetPosition({-20, 0, 0}); // a visitor leaving changes nothing
    world.RunFrames(30, kInteractStep);
    EXPECT_FLOAT_EQ(scale(), 3.0f);
}

TEST(InteractionFillBuilderTest, BuildsARingThatFillsWhileInteracting) {
    World world{2};
    auto& zone = world.CreateObject("buy-zone");
    auto& interactable = game::InteractionFillBuilder::Build(zone);
    // The path is part of what the builder promises: renaming a child it creates breaks this
    // lookup.
    Transform* fillObject = zone.GetTransform().Find("InteractionCanvas/Visual/Fill");
    ASSERT_NE(fillObject, nullptr);
    auto* fill = fillObject->Owner().GetComponent<Image>();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->Fill, FillMethod::Radial360);
    world.RunFrames(1, kInteractStep);
    interactable.StartInteraction(1.0f, true);
    world.RunFrames(25, kInteractStep);
    EXPECT_GT(fill->FillAmount(), 0.5f);
    // 51 frames in all, 1.02 s, so the 1 s interaction has just ended.
    world.RunFrames(26, kInteractStep);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f); // finished and emptied
    EXPECT_FALSE(interactable.Interact());
}
