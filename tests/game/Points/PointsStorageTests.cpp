/*
 * Checks how a points storage picks points by order, distance, chance and availability, and how a
 * point's release travels up to the storage's own events. Build makes the points as children of
 * the storage object and lists them in it, while two counters record what the storage raises. The
 * tests then drive points through Take and Release and compare the answers with the `points`
 * vector, whose order matches the storage's list. The storage hears only points it held when it
 * was enabled, so the points must be listed before the build scope closes. The last test uses its
 * own world and a storage that also finds points by worker type.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Points/DefaultPointsStorage.h"
#include "game/Points/WorkerSpawnPointsStorage.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace engine;
using game::DefaultPointsStorage;
using game::Point;

namespace {

struct PointsFixture : ::testing::Test {
    World world{3};
    DefaultPointsStorage* storage = nullptr;
    std::vector<Point*> points;
    int released = 0;
    int firstReleased = 0;

    // Points at x = 0, 1, 2, ... unless positions are given; the storage listens once the build closes.
    void Build(std::vector<Vector3> positions) {
        // Holds back enabling until the list is filled. Without it the storage would be enabled
        // with an empty list and hear none of these points.
        World::BuildScope scope(world);
        auto& root = world.CreateObject("storage");
        storage = &root.AddComponent<DefaultPointsStorage>();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // Being children of the storage object, the points move with it. Their local positions
            // equal world positions as long as the root stays at the origin.
            auto& p = world.CreateObject("point" + std::to_string(i), &root.GetTransform());
            p.GetTransform().SetLocalPosition(positions[i]);
            points.push_back(&p.AddComponent<Point>());
            storage->Points.emplace_back(*points.back());
        }
        storage->PointReleased.Subscribe([this] { ++released; });
        storage->FirstPointReleased.Subscribe([this] { ++firstReleased; });
    }
    void BuildRow(int n) {
        std::vector<Vector3> ps;
        for (int i = 0; i < n; ++i)
            ps.push_back({static_cast<float>(i), 0, 0});
        Build(ps);
    }
};

} // namespace

TEST_F(PointsFixture, TakeRaisesNothingAndReleaseAlwaysRaises) {
    BuildRow(3);
    int pointEvents = 0;
    points[1]->Released.Subscribe([&](Point& p) {
        EXPECT_EQ(&p, points[1]);
        EXPECT_TRUE(p.Available()); // already free when the event runs
        ++pointEvents;
    });
    EXPECT_TRUE(points[1]->Available());
    points[1]->Take();
    EXPECT_FALSE(points[1]->Available());
    // The counters only go up, so a sum of 0 proves that none of the three events was raised by
    // Take.
    EXPECT_EQ(pointEvents + released + firstReleased, 0);
    points[1]->Release();
    points[1]->Release(); // releasing a free point still tells everyone
    EXPECT_EQ(pointEvents, 2);
    EXPECT_EQ(released, 2);
    // Point 1 is not the head of the list, so its two releases leave this counter alone.
    EXPECT_EQ(firstReleased, 0);
}

TEST_F(PointsFixture, OnlyTheFirstPointRaisesFirstPointReleased) {
    BuildRow(3);
    struct Case {
        int index;
        int released;
        int first;
    };
    // No Take is needed first, because releasing a free point raises the events too. Point 0
    // raises both storage events, the others only the general one.
    for (const Case c : {Case{0, 1, 1}, Case{1, 1, 0}, Case{2, 1, 0}}) {
        released = firstReleased = 0;
        points[static_cast<std::size_t>(c.index)]->Release();
        EXPECT_EQ(released, c.released) << "point " << c.index;
        EXPECT_EQ(firstReleased, c.first) << "point " << c.index;
    }
}

TEST_F(PointsFixture, ListensOnlyWhileEnabledAndToPointsItHadWhenEnabled) {
    BuildRow(2);
    auto& extra = world.CreateObject("extra").AddComponent<Point>();
    // This point joins the storage's list but not the fixture's `points` vector, so it is reached
    // through `extra`.
    storage->AddPoint(extra);
    extra.Release();
    EXPECT_EQ(released, 0); // added while enabled: not heard until re-enabled
    // Disabling drops the subscriptions, so the release of the head point below reaches neither
    // counter.
    storage->SetEnabled(false);
    points[0]->Release();
    EXPECT_EQ(released + firstReleased, 0);
    // Enabling again subscribes to the list as it now stands, three points with `extra` last. The
    // two releases below therefore give released = 2, and only the head point adds to
    // firstReleased.
    storage->SetEnabled(true);
    extra.Release();
    points[0]->Release();
    EXPECT_EQ(released, 2);
    EXPECT_EQ(firstReleased, 1);
    EXPECT_EQ(storage->GetAvailablePointsAmount(), 3);
}

TEST_F(PointsFixture, ClosestAndFarPointRules) {
    // Points 0 and 2 are both 1 away from the origin; point 1 is 3 away.
    Build({{1, 0, 0}, {3, 0, 0}, {-1, 0, 0}});
    const Vector3 origin{0, 0, 0};
    EXPECT_EQ(storage->GetClosestPoint(origin), points[0]); // tie: earlier in the list
    EXPECT_EQ(storage->GetFarPoint(origin), points[1]);
    points[1]->Take();
    // With point 1 taken, points 0 and 2 remain, both 1 away. The earlier one wins the search for
    // the farthest just as it does for the closest.
    EXPECT_EQ(storage->GetFarPoint(origin), points[0]); // tie again
    points[0]->Take();
    EXPECT_EQ(storage->GetClosestPoint(origin), points[2]);
    points[2]->Take();
    // Nothing available: both fall back to the first point, taken as it is.
    EXPECT_EQ(storage->GetClosestPoint(origin), points[0]);
    EXPECT_EQ(storage->GetFarPoint(origin), points[0]);
    // Unlike the two distance queries, these report that nothing is free by returning null. A
    // caller of the distance queries must check availability itself.
    EXPECT_EQ(storage->GetPoint(), nullptr);
    EXPECT_EQ(storage->GetRandomPoint(), nullptr);
    EXPECT_FALSE(storage->HasAvailable());
}

TEST_F(PointsFixture, PositionIsReadFreshFromTheTransform) {
    Build({{5, 0, 0}});
    storage->GetTransform().SetPosition({0, 0, 10});
    // The local (5, 0, 0) plus the parent's (0, 0, 10) gives (5, 0, 10), so a position stored at
    // build time would fail here.
    EXPECT_EQ(points[0]->Position(), Vector3(5, 0, 10));
}

TEST_F(PointsFixture, TryToGetCloserPointLooksOnePlaceAhead) {
    BuildRow(5);
    struct Case {
        const char* what;
        std::vector<int> taken;
        int from;
        int expected;
    };
    // Each case lists the taken points, the place asked from and the place expected. With point 2
    // taken, point 3 stays at 3 although 0 and 1 are free, so a queue never jumps over an occupied
    // place.
    const std::vector<Case> cases = {
        {"head stays", {}, 0, 0},
        {"free place ahead", {}, 3, 2},
        {"taken place ahead is not skipped", {2}, 3, 3},
        {"own place taken does not matter", {3}, 3, 2},
        {"head taken", {0}, 1, 1},
    };
    for (const auto& c : cases) {
        // Frees whatever the previous case took, so that the cases do not depend on their order.
        for (auto* p : points)
            p->Release();
        for (int i : c.taken)
            points[static_cast<std::size_t>(i)]->Take();
        EXPECT_EQ(storage->TryToGetCloserPoint(*points[static_cast<std::size_t>(c.from)]),
                  points[static_cast<std::size_t>(c.expected)])
            << c.what;
    }
    auto& stranger = world.CreateObject("stranger").AddComponent<Point>();
    // A point that the storage does not hold comes back unchanged instead of null.
    EXPECT_EQ(storage->TryToGetCloserPoint(stranger), &stranger);
}

TEST_F(PointsFixture, FirstAvailableQueries) {
    BuildRow(4);
    points[0]->Take();
    points[2]->Take();
    points[3]->Take();
    EXPECT_EQ(storage->GetPoint(), points[1]);
    EXPECT_EQ(storage->GetPoints(2), std::vector<Point*>{points[1]}); // fewer when fewer are free
    EXPECT_TRUE(storage->GetPoints(0).empty());
    // The first point is returned by position alone: it is still taken here, whereas GetPoint
    // above skipped it.
    EXPECT_EQ(storage->GetFirstPoint(), points[0]);
    points[3]->Release();
    // Free points come in list order, and asking for more than there are is allowed: 5 wanted, 2
    // returned.
    EXPECT_EQ(storage->GetPoints(5), (std::vector<Point*>{points[1], points[3]}));
    EXPECT_EQ(storage->GetAvailablePointsAmount(), 2);
}

TEST_F(PointsFixture, RandomPointComesOnlyFromAvailableOnesAndReachesEach) {
    BuildRow(4);
    points[1]->Take();
    std::set<Point*> seen;
    // With three free points and even picks, the chance of missing a given one in 200 draws is
    // (2/3)^200, so a failure means that the point cannot be reached.
    for (int i = 0; i < 200; ++i) {
        Point* p = storage->GetRandomPoint();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->Available());
        seen.insert(p);
    }
    EXPECT_EQ(seen, (std::set<Point*>{points[0], points[2], points[3]}));
}

TEST_F(PointsFixture, DestroyedPointsNeverQualify) {
    BuildRow(3);
    points[0]->Owner().Destroy();
    // Runs a frame so that the destruction has taken effect before the storage is asked.
    world.RunFrames(1, 0.02f);
    EXPECT_EQ(storage->GetAvailablePointsAmount(), 2);
    EXPECT_EQ(storage->GetPoint(), points[1]);
    // The destroyed point keeps its place at the head, so this gives null and does not move on to
    // point 1. Callers have to expect null even when other points exist.
    EXPECT_EQ(storage->GetFirstPoint(), nullptr);
    EXPECT_EQ(storage->GetClosestPoint({2, 0, 0}), points[2]);
    storage->SetEnabled(false); // unsubscribing skips the destroyed point
    storage->SetEnabled(true);
    points[1]->Release();
    EXPECT_EQ(released, 1);
}

TEST_F(PointsFixture, TargetRotationsAndPositionNotices) {
    BuildRow(2);
    int moved = 0;
    for (auto* p : points)
        p->PositionChanged.Subscribe([&] { ++moved; });
    // One call on the storage notifies both points, which is why the shared counter ends at 2.
    storage->OnPointPositionsChange();
    EXPECT_EQ(moved, 2);
    const Quaternion q = EulerToQuaternion({0, 90, 0});
    points[0]->SetTargetRotation(q);
    EXPECT_EQ(points[0]->TargetQuaternionRotation(), q);
    // The rotation belongs to the single point; one that was never set reports the identity.
    EXPECT_EQ(points[1]->TargetQuaternionRotation(), IdentityRotation());
}

TEST(WorkerSpawnPointsTest, GetPointByTypeIgnoresAvailability) {
    using game::WorkerType;
    World world{1};
    auto& root = world.CreateObject("workers");
    auto& storage = root.AddComponent<game::WorkerSpawnPointsStorage>();
    std::vector<game::WorkerSpawnPoint*> ps;
    for (WorkerType t : {WorkerType::Cashier, WorkerType::CatcherLeftRoom, WorkerType::CatcherLeftRoom}) {
        ps.push_back(
            &world.CreateObject("spawn", &root.GetTransform()).AddComponent<game::WorkerSpawnPoint>(t));
        storage.Points.emplace_back(*ps.back());
    }
    ps[1]->Take();
    EXPECT_EQ(storage.GetPoint(WorkerType::CatcherLeftRoom), ps[1]); // taken, but the first of its kind
    // No spawn point of this type was added, so the answer is null and not a point of another
    // type.
    EXPECT_EQ(storage.GetPoint(WorkerType::CatcherRightRoom), nullptr);
    EXPECT_EQ(storage.GetPoint(), ps[0]);
}
