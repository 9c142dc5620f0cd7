/*
 * Pins down the small helper functions for vectors, screen visibility, random draws, layers and
 * lists, mostly at the edges where a rewrite would be likely to change them. Plain functions are
 * tested directly, while the checks that need a camera or an object first open a scene through the
 * fixture. The random helpers are tested by their range and spread over many draws, except for
 * Shuffle, whose exact order is also replayed from a copy of its generator.
 */
#include "game/GameTestWorld.h"

#include "engine/render/Camera.h"
#include "game/Extensions/Extensions.h"
#include "game/Extensions/Helpers.h"
#include "game/Extensions/ListExtensions.h"
#include "game/Extensions/Range.h"

#include <algorithm>

using engine::Vector3;
using game::Extensions;
using game::Helpers;
using game::ListExtensions;

namespace {
// Has its own suite name because googletest does not let TEST and TEST_F share one.
struct HelpersTest : gametest::GameWorldFixture {};
} // namespace

TEST(Helpers, VectorComparisons) {
    EXPECT_TRUE(Helpers::CompareWithoutY({1, 5, 2}, {1, -3, 2}));
    // The comparison is exact: a difference of 0.0001 already counts.
    EXPECT_FALSE(Helpers::CompareWithoutY({1, 0, 2}, {1, 0, 2.0001f}));

    struct Case {
        Vector3 a, b;
        float range;
        bool withY, expected;
    };
    // The range holds for each axis on its own, not for the distance: in the second row x and z
    // are both off by 0.5, about 0.71 in a straight line, and still count as within 0.5.
    const std::vector<Case> cases = {
        {{1.5f, 0, 0}, {1, 0, 0}, 0.5f, false, true},     // difference exactly the range
        {{0.5f, 0, -0.5f}, {1, 0, 0}, 0.5f, false, true}, // both bounds included
        {{1.6f, 0, 0}, {1, 0, 0}, 0.5f, false, false},
        {{1, 9, 0}, {1, 0, 0}, 0.5f, false, true}, // height ignored
        {{1, 9, 0}, {1, 0, 0}, 0.5f, true, false},
        {{1, 0.5f, 0}, {1, 0, 0}, 0.5f, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helpers::CompareWithRange(c.a, c.b, c.range, c.withY), c.expected)
            << c.a.x << "," << c.a.y << "," << c.a.z << " range " << c.range << " withY " << c.withY;

    EXPECT_EQ(Helpers::DivideVectors({6, 8, -9}, {2, 4, 3}), Vector3(3, 2, -3));
}

TEST(Helpers, ViewportTestIsStrict) {
    struct Case {
        Vector3 p;
        bool visible;
    };
    // Points on the border, at 0 or 1, count as outside, and the depth must be above 0, so a point
    // in the camera's own plane is not visible either.
    const std::vector<Case> cases = {{{0.5f, 0.5f, 1}, true},   {{0, 0.5f, 1}, false},
                                     {{1, 0.5f, 1}, false},     {{0.5f, 0, 1}, false},
                                     {{0.5f, 1, 1}, false},     {{0.5f, 0.5f, 0}, false},
                                     {{0.5f, 0.5f, -3}, false}, {{0.001f, 0.999f, 0.1f}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Helpers::IsInsideViewport(c.p), c.visible) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST_F(HelpersTest, OnScreenThroughTheCamera) {
    OpenScene();
    auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
    EXPECT_TRUE(Helpers::IsVisibleOnScreen(camera, {0, 0, 10}));
    EXPECT_FALSE(Helpers::IsVisibleOnScreen(camera, {0, 0, -10}));  // behind
    EXPECT_FALSE(Helpers::IsVisibleOnScreen(camera, {100, 0, 10})); // off to the side
}

// The draws run from Min to Max + 1, here from 2 to 4. The check above 3.5 is the one that would
// notice the range being cut back to 3.
TEST_F(HelpersTest, RangeDrawsReachMaxPlusOne) {
    const game::Range range{2, 3};
    float lo = 100, hi = -100;
    for (int i = 0; i < 2000; ++i) {
        const float v = Extensions::GetRandomValue(range);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 2.0f);
    EXPECT_LE(hi, 4.0f);
    EXPECT_GT(hi, 3.5f); // well past Max
    EXPECT_LT(lo, 2.5f);
}

TEST(Extensions, SignsDirectionsAndLayers) {
    EXPECT_EQ(Extensions::GetSignForInterpolation(0, 1), 1);
    EXPECT_EQ(Extensions::GetSignForInterpolation(2, 1), -1);
    // Equal values give -1, so only a rising pair yields 1.
    EXPECT_EQ(Extensions::GetSignForInterpolation(1, 1), -1);

    using D = game::VectorDirection;
    EXPECT_EQ(Extensions::GetVector(D::Right), Vector3(1, 0, 0));
    EXPECT_EQ(Extensions::GetVector(D::Left), Vector3(-1, 0, 0));
    EXPECT_EQ(Extensions::GetVector(D::Up), Vector3(0, 1, 0));
    EXPECT_EQ(Extensions::GetVector(D::Down), Vector3(0, -1, 0));
    EXPECT_EQ(Extensions::GetVector(D::Forward), Vector3(0, 0, 1));
    EXPECT_EQ(Extensions::GetVector(D::Back), Vector3(0, 0, -1));
    // A value outside the enum gives the zero vector.
    EXPECT_EQ(Extensions::GetVector(static_cast<D>(17)), Vector3(0));

    EXPECT_TRUE(Extensions::IsComponentType<engine::Camera>());
    EXPECT_FALSE(Extensions::IsComponentType<game::Range>());
}

TEST_F(HelpersTest, CompareLayersReadsTheObjectsLayerBit) {
    OpenScene();
    auto& obj = world.CreateObject("o");
    obj.SetLayer(5);
    // The second argument is a bit mask and the layer is a bit number: layer 5 matches 32 and 33,
    // but not 16.
    EXPECT_TRUE(Extensions::CompareLayers(obj, 1u << 5));
    EXPECT_TRUE(Extensions::CompareLayers(obj, (1u << 5) | 1u));
    EXPECT_FALSE(Extensions::CompareLayers(obj, 1u << 4));
}

TEST_F(HelpersTest, ListHelpers) {
    std::vector<int> list;
    EXPECT_TRUE(ListExtensions::AddIfNotExists(list, 7));
    EXPECT_FALSE(ListExtensions::AddIfNotExists(list, 7));
    EXPECT_EQ(list, std::vector<int>{7});

    const std::vector<int> one = {9};
    const std::vector<int> shuffledOne = ListExtensions::Shuffle(one);
    EXPECT_EQ(shuffledOne, one);
    // Even a list with nothing to reorder comes back as a new one with its own storage.
    EXPECT_NE(shuffledOne.data(), one.data());

    const std::vector<int> many = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    bool reordered = false;
    // A fair shuffle may return the input order, with a chance of 1 in 3628800 for ten items, so
    // several tries are allowed and the loop stops at the first change.
    for (int i = 0; i < 20 && !reordered; ++i) {
        std::vector<int> s = ListExtensions::Shuffle(many);
        EXPECT_TRUE(std::is_permutation(s.begin(), s.end(), many.begin()));
        reordered = s != many;
    }
    EXPECT_TRUE(reordered);
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})); // input untouched

    std::vector<int> seen(3, 0);
    const std::vector<int> picks = {0, 1, 2};
    for (int i = 0; i < 300; ++i)
        ++seen[static_cast<std::size_t>(ListExtensions::GetRandomValue(picks))];
    for (int n : seen)
        EXPECT_GT(n, 50);
}

TEST(ListExtensions, ShuffleFollowsFisherYatesFromTheEnd) {
    // Replay the draws on a copy of the generator: the swap order is part of the contract.
    const std::vector<int> input = {10, 20, 30, 40, 50};
    // The copy has to be taken before Shuffle is called, as every draw moves the generator on.
    std::mt19937 replay = ListExtensions::Generator();
    std::vector<int> expected = input;
    for (std::size_t n = expected.size(); n > 1;) {
        const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(replay);
        // The draw covers 0 to n - 1 and comes before the decrement, so an item may swap with
        // itself. With five items the first draw is from 0 to 4 and swaps with index 4; the last
        // is from 0 to 1 and swaps with index 1.
        --n;
        std::swap(expected[k], expected[n]);
    }
    EXPECT_EQ(ListExtensions::Shuffle(input), expected);
}
