/*
 * Checks how UnitCatcher catches wild animals for a UnitLeader with a limited number of places:
 * which animals start, which wait, when a catch is aborted or finishes, and which kinds are
 * refused. CatchTable calls Build with the places and the shiny right of the case, then hands the
 * world to the case. The case adds animals far away, enables the catcher, moves them in and out of
 * its ring and steps time. Results are read from the animal, from the catcher's lists of waiting,
 * running and aborting animals, and from the leader's line.
 */
#include "game/GameTestWorld.h"

#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/Animals/CatchBar.h"
#include "game/Animals/WildAnimal.h"
#include "game/Animals/WildAnimalSettings.h"
#include "game/Logic/TriggerListener.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Types/OpenedAnimalsData.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/Units/CatchSettings.h"
#include "game/Units/LeaderSettings.h"
#include "game/Units/UnitCatcher.h"
#include "game/Units/UnitLeader.h"

#include <functional>

using namespace engine;
using game::AnimalType;
using game::WildAnimal;

namespace {

const Vector3 Far{0, 0, 50};

// Nothing is set up by construction: catcher and leader stay null until Build runs, and Animal
// relies on the scene that Build opens.
struct CatchWorld : gametest::GameWorldFixture {
    game::CatchSettings catchSettings{1.0f, 2.0f, 0.5f};
    game::LeaderSettings leaderSettings;
    game::WildAnimalSettings wildSettings;
    game::OpenedAnimalsData opened;
    game::UnitCatcher* catcher = nullptr;
    game::UnitLeader* leader = nullptr;

    void Build(int places, bool canCatchShiny = false) {
        OpenScene();
        leaderSettings.AnimalsAmount = places;
        // Wolf is left out so that it can serve as the locked kind. Pikachu is in both lists, so
        // the one thing that decides whether it can be caught is canCatchShiny.
        opened.Animals = {AnimalType::Fox, AnimalType::Elephant, AnimalType::Pikachu};
        opened.ShinyAnimals = {AnimalType::Pikachu};
        engine::World::BuildScope scope(world);
        auto& unit = world.CreateObject("Catcher");
        auto& points = world.CreateObject("FollowPoints", &unit.GetTransform())
                           .AddComponent<game::DefaultPointsStorage>();
        // Six points are more than the 3 places the largest case asks for, so the limit comes from
        // AnimalsAmount and not from a lack of points.
        for (int i = 0; i < 6; ++i)
            points.Points.emplace_back(
                world.CreateObject("P", &points.GetTransform()).AddComponent<game::Point>());
        leader = &unit.AddComponent<game::UnitLeader>();
        leader->Setup(leaderSettings, points);
        auto& ring = world.CreateObject("Ring", &unit.GetTransform());
        auto& collider = ring.AddComponent<SphereCollider>();
        collider.IsTrigger = true;
        collider.Radius = 2.0f;
        game::UnitCatcher::References refs;
        refs.CatchZone = &ring.AddComponent<game::TriggerListener>();
        refs.CatchZoneCollider = &collider;
        refs.Settings = &catchSettings;
        refs.OpenedAnimals = &opened;
        refs.CanCatchShiny = canCatchShiny;
        refs.ShowModel = false;
        catcher = &unit.AddComponent<game::UnitCatcher>();
        catcher->SetReferences(refs);
    }
    // Type, size and references are in place before the BuildScope closes at return. The cases
    // keep plain references, since a caught animal joins the leader's line and goes on existing;
    // after Destroy such a reference must not be used.
    WildAnimal& Animal(AnimalType type, bool big = false) {
        engine::World::BuildScope scope(world);
        auto& o = world.CreateObject("Animal");
        o.GetTransform().SetPosition(Far + Vector3(static_cast<float>(_n++) * 3, 0, 0));
        o.AddComponent<SphereCollider>().Radius = 0.3f;
        auto& bar = world.CreateObject("Bar", &o.GetTransform());
        auto& images = bar.AddComponent<game::ImagesVisibilityController>();
        auto& fill = bar.AddComponent<engine::Image>();
        auto& catchBar = bar.AddComponent<game::CatchBar>();
        catchBar.Setup(images, fill);
        auto& sign = world.CreateObject("Locked", &o.GetTransform());
        auto& a = o.AddComponent<WildAnimal>();
        a.Type = type;
        a.IsBig = big;
        WildAnimal::References refs;
        refs.Settings = &wildSettings;
        refs.Bar = &catchBar;
        refs.CatchClosedUI = &sign;
        a.SetReferences(refs);
        return a;
    }
    int _n = 0;
    static void In(WildAnimal& a, float x = 0.5f) { a.GetTransform().SetPosition({x, 0, 0}); }
    static void Out(WildAnimal& a) { a.GetTransform().SetPosition({0, 0, 20}); }
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    // Compares addresses, so animals of the same type are told apart. This is a separate question
    // from IsCaught: it shows that the animal really reached the leader's line.
    bool Led(const WildAnimal& a) const {
        for (game::Animal* f : leader->Animals())
            if (f == &a) return true;
        return false;
    }
};

// The places and the shiny right are fields and not set inside run, because Build needs them
// before the case gets the world.
struct CatchCase {
    const char* name;
    int places;
    bool canCatchShiny;
    std::function<void(CatchWorld&)> run;
};

const CatchCase kCatchCases[] = {
    {"TwoFreePlacesThreeAnimalsFirstTwoCaughtThirdWaits", 2, false,
     [](CatchWorld& w) {
         WildAnimal& a = w.Animal(AnimalType::Fox);
         WildAnimal& b = w.Animal(AnimalType::Fox);
         WildAnimal& c = w.Animal(AnimalType::Fox);
         w.catcher->Enable();
         w.Step();
         // All three moves come before the same step, so the case relies on the catcher handling
         // the entries in the order a, b, c.
         CatchWorld::In(a, 0.2f), CatchWorld::In(b, 0.6f), CatchWorld::In(c, 1.0f);
         w.Step(2);
         EXPECT_TRUE(a.IsCatching() && b.IsCatching());
         EXPECT_FALSE(c.IsCatching()) << "only as many catches as free places";
         // The running catches of a and b are not counted in this list; the one entry is c, inside
         // the ring and waiting.
         EXPECT_EQ(w.catcher->AnimalsInZone().size(), 1u);
         w.Seconds(1.1f);
         EXPECT_TRUE(w.Led(a) && w.Led(b));
         EXPECT_FALSE(c.IsCatching()) << "the leader is full now";
         // Twice the catch time, so c would be caught by the end if it had been given a place.
         w.Seconds(2.0f);
         EXPECT_FALSE(c.IsCaught());
     }},
    {"AnAbortFreesASlotForTheWaitingAnimal", 2, false,
     [](CatchWorld& w) {
         WildAnimal& a = w.Animal(AnimalType::Fox);
         WildAnimal& b = w.Animal(AnimalType::Fox);
         WildAnimal& c = w.Animal(AnimalType::Fox);
         w.catcher->Enable();
         w.Step();
         CatchWorld::In(a, 0.2f), CatchWorld::In(b, 0.6f), CatchWorld::In(c, 1.0f);
         w.Step(2);
         CatchWorld::Out(a);
         // These 42 steps outlast the 30 of the grace delay, so c has been running for roughly 0.2
         // s at the end. The 1.2 s below then carry it past its own 1 s.
         w.Seconds(0.7f); // past the grace delay: a is let go, c starts
         EXPECT_FALSE(a.IsCatching());
         EXPECT_TRUE(c.IsCatching());
         w.Seconds(1.2f);
         EXPECT_TRUE(w.Led(b) && w.Led(c));
         EXPECT_FALSE(a.IsCaught());
     }},
    {"BackWithinTheGraceDelayIsCaughtOnTimeWithALongerBar", 3, false,
     [](CatchWorld& w) {
         WildAnimal& a = w.Animal(AnimalType::Fox);
         w.catcher->Enable();
         w.Step();
         CatchWorld::In(a);
         w.Step(2);
         w.Seconds(0.3f);
         CatchWorld::Out(a);
         w.Seconds(0.3f);
         CatchWorld::In(a);
         w.Step(2);
         EXPECT_TRUE(w.catcher->AbortTargets().empty());
         // The tolerance of 0.06 s, between 3 and 4 frames, absorbs the steps it takes to notice
         // the leaving and the return.
         EXPECT_NEAR(a.Bar()->Duration(), 1.0f + 0.3f, 0.06f) << "lengthened by the time outside";
         // This ends 67 steps after entry, about 1.12 s: past the first finish but short of the
         // bar's 1.3 s, so the length of the bar cannot be what ends the catch.
         w.Seconds(0.45f); // about one second after the start: caught at the first finish time
         EXPECT_TRUE(a.IsCaught());
     }},
    {"OutLongerThanTheGraceDelayIsLetGoAndStartsAgainLater", 3, false,
     [](CatchWorld& w) {
         WildAnimal& a = w.Animal(AnimalType::Fox);
         w.catcher->Enable();
         w.Step();
         CatchWorld::In(a);
         w.Step(2);
         CatchWorld::Out(a);
         w.Seconds(0.7f);
         EXPECT_FALSE(a.IsCatching());
         EXPECT_TRUE(w.catcher->CaughtAnimals().empty());
         CatchWorld::In(a);
         w.Step(2);
         EXPECT_TRUE(a.IsCatching());
         // The tolerance is tight because time added for the earlier stay outside, as in the case
         // above, would make the bar clearly longer.
         EXPECT_NEAR(a.Bar()->Duration(), 1.0f, 1e-4f) << "a fresh catch";
         w.Seconds(0.8f);
         EXPECT_FALSE(a.IsCaught());
         w.Seconds(0.3f);
         EXPECT_TRUE(a.IsCaught());
     }},
    {"FinishTimeWhileOutsideStillCatches", 3, false,
     [](CatchWorld& w) {
         // With 0.5 s the grace would end about 1.03 s after entry, almost together with the
         // finish at 1 s. Two seconds keeps the abort well clear, so the case tests the finish
         // alone. Build gave the catcher the address of catchSettings, so the change is made in
         // the object it points to.
         w.catchSettings.AbortDelay = 2.0f;
         WildAnimal& a = w.Animal(AnimalType::Fox);
         w.catcher->Enable();
         w.Step();
         CatchWorld::In(a);
         w.Step(2);
         w.Seconds(0.5f);
         CatchWorld::Out(a);
         w.Seconds(0.6f);
         EXPECT_TRUE(a.IsCaught());
         EXPECT_TRUE(w.Led(a));
     }},
    {"LockedKindShowsItsSignAndIsNeverCaught", 3, false,
     [](CatchWorld& w) {
         WildAnimal& a = w.Animal(AnimalType::Wolf);
         w.catcher->Enable();
         w.Step();
         CatchWorld::In(a);
         w.Step(2);
         EXPECT_TRUE(a.CatchClosedShown());
         // This wait serves two checks: it is twice the catch time, and it has to be longer than
         // the delay after which the sign is hidden.
         w.Seconds(2.0f);
         EXPECT_FALSE(a.IsCaught());
         EXPECT_FALSE(a.CatchClosedShown()) << "the sign goes after its delay";
     }},
    {"ShinyKindIsIgnoredWithoutTheRight", 3, false,
     [](CatchWorld& w) {
         WildAnimal& a = w.Animal(AnimalType::Pikachu);
         w.catcher->Enable();
         w.Step();
         CatchWorld::In(a);
         // The full 2 s matter here: a check right after entry could miss a catch that starts
         // late, while this also rules out one that has finished.
         w.Seconds(2.0f);
         EXPECT_FALSE(a.IsCatching() || a.IsCaught());
     }},
    {"ShinyKindIsCaughtWithTheRight", 3, true,
     [](CatchWorld& w) {
         WildAnimal& a = w.Animal(AnimalType::Pikachu);
         w.catcher->Enable();
         w.Step();
         CatchWorld::In(a);
         // The entry has no steps of its own here, so the 72 steps include it and leave about 0.2
         // s beyond the catch time.
         w.Seconds(1.2f);
         EXPECT_TRUE(a.IsCaught());
     }},
    {"BigAnimalTakesTheMultipliedTime", 3, false,
     [](CatchWorld& w) {
         WildAnimal& a = w.Animal(AnimalType::Elephant, true);
         w.catcher->Enable();
         w.Step();
         CatchWorld::In(a);
         w.Step(2);
         EXPECT_NEAR(a.Bar()->Duration(), 2.0f, 1e-4f);
         // At 110 steps, about 1.83 s, a normal 1 s catch would be long over, but the 2 s one is
         // not. The 18 steps below reach about 2.13 s.
         w.Seconds(1.8f);
         EXPECT_FALSE(a.IsCaught());
         w.Seconds(0.3f);
         EXPECT_TRUE(a.IsCaught());
     }},
    {"CatcherDisabledMidCatchStillFinishes", 3, false,
     [](CatchWorld& w) {
         WildAnimal& a = w.Animal(AnimalType::Fox);
         w.catcher->Enable();
         w.Step();
         CatchWorld::In(a);
         w.Step(2);
         w.catcher->Disable();
         // The animal stays inside the ring. If disabling counted as leaving, the abort would come
         // about 0.53 s after entry, before the finish at 1 s.
         w.Seconds(1.1f);
         EXPECT_TRUE(a.IsCaught());
         EXPECT_TRUE(w.Led(a));
     }},
    {"AnimalDestroyedMidCatchLeavesTheBookkeepingAtOnce", 1, false,
     [](CatchWorld& w) {
         WildAnimal& a = w.Animal(AnimalType::Fox);
         WildAnimal& b = w.Animal(AnimalType::Fox);
         w.catcher->Enable();
         w.Step();
         CatchWorld::In(a, 0.2f), CatchWorld::In(b, 0.8f);
         w.Step(2);
         EXPECT_TRUE(a.IsCatching());
         EXPECT_FALSE(b.IsCatching());
         a.Owner().Destroy();
         // Two steps are far fewer than the 30 of the grace delay, so the slot has to be freed by
         // the destruction itself and not by an abort. CaughtAnimals already lists b although its
         // catch is still running.
         w.Step(2);
         EXPECT_TRUE(w.catcher->CaughtAnimals().size() == 1 && b.IsCatching()) << "its slot goes to the next";
         w.Seconds(1.1f);
         EXPECT_TRUE(w.Led(b));
     }},
};

} // namespace

// Gtest creates a new instance for each parameter, so a case that changes catchSettings does not
// affect the next one.
class CatchTable : public CatchWorld, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(CatchTable, Case) {
    Build(GetParam().places, GetParam().canCatchShiny);
    GetParam().run(*this);
}

// The last argument names each test after its case, so a failure report points straight at the
// table row; two rows with the same name would clash.
INSTANTIATE_TEST_SUITE_P(Catching, CatchTable, ::testing::ValuesIn(kCatchCases),
                         [](const auto& info) { return std::string(info.param.name); });
