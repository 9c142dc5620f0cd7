/*
 * Checks two questions about flat ground, using hand-made rectangles: whether the tiles fill the
 * whole view, and which parts of stacked slabs' tops remain visible. The second is tested twice,
 * first by asking which slabs show at a single point, then by adding up the areas of all the
 * pieces. Rectangles are given in x and z, so the y of a 2D corner is the world's z. A piece names
 * its slab by its index in the input list, which ties the expected numbers to the order of each
 * list.
 */
#include "frontend/GroundLayers.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using engine::Vector3;
using frontend::GroundTile;

namespace {

TEST(GroundLayersTest, GroundFillsTheViewOnlyWhenNoSkyShows) {
    const engine::Matrix4 projection = glm::perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.3f, 400.0f);
    // From the eye used in "above", 20 up and looking about 53 degrees down, the top edge of the
    // view meets the ground at a depth of about 38. That is past this far plane of 30 but well
    // within the 400 of the other projection.
    const engine::Matrix4 shortSight = glm::perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.3f, 30.0f);
    const auto view = [](Vector3 eye, Vector3 at) { return glm::lookAt(eye, at, Vector3(0, 1, 0)); };
    const engine::Matrix4 above = view({0, 20, -15}, {0, 0, 0});
    const std::vector<GroundTile> ground = {{{-100, -100}, {100, 100}, 0.0f}};
    // The lawn comes first and does not fill the view by itself, so the answer must not be settled
    // by the first tile alone.
    const std::vector<GroundTile> lawnOverGround = {{{-5, -5}, {5, 5}, 0.01f},
                                                    {{-100, -100}, {100, 100}, 0.0f}};
    const std::vector<GroundTile> small = {{{-5, -5}, {5, 5}, 0.0f}};
    const std::vector<GroundTile> none;
    struct Case {
        const char* Name;
        engine::Matrix4 ViewProj;
        const std::vector<GroundTile>* Tiles;
        bool Fills;
    };
    const Case cases[] = {
        {"looking down on a large ground", projection * above, &ground, true},
        {"a small lawn in view over the large ground", projection * above, &lawnOverGround, true},
        {"looking down on a small tile", projection * above, &small, false},
        {"the top of the view beyond the far plane", shortSight * above, &ground, false},
        {"looking at the horizon", projection * view({0, 2, -15}, {0, 2, 0}), &ground, false},
        {"from under the ground, looking up", projection * view({0, -5, -15}, {0, 5, 0}), &ground, false},
        {"no ground at all", projection * above, &none, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frontend::GroundFillsView(*c.Tiles, c.ViewProj), c.Fills) << c.Name;
}

} // namespace

namespace {

using engine::Vector2;
using frontend::GroundPiece;
using frontend::GroundSlab;

// Which slabs' pieces hold a point, in slab order.
std::vector<int> ShowingAt(const std::vector<GroundPiece>& pieces, Vector2 p) {
    // The comparisons below are strict, so a point on a piece's edge belongs to no piece; test
    // points must stay off the cuts. A slab whose pieces overlap at the point would be listed
    // twice and fail the comparison.
    std::vector<int> out;
    for (const GroundPiece& piece : pieces)
        if (p.x > piece.Min.x && p.x < piece.Max.x && p.y > piece.Min.y && p.y < piece.Max.y)
            out.push_back(piece.Slab);
    // Sorted so that the order in which the pieces come out does not matter.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(GroundLayersTest, VisibleTopsKeepWhatAHigherSlabDoesNotCover) {
    const GroundSlab ground{{-50, -50}, {50, 50}, -0.1f, 0.0f, true};
    const GroundSlab path{{-2, -40}, {2, 40}, 0.01f, 0.03f, false}; // reaches down to the lawn
    const GroundSlab lawn{{-30, -30}, {30, 30}, -0.01f, 0.01f, true};
    const GroundSlab floating{{5, 5}, {10, 10}, 0.02f, 0.04f, true};  // a gap over the lawn's top
    const GroundSlab samePath{{-10, 0}, {10, 3}, 0.01f, 0.03f, true}; // crossing the path, as high
    struct Case {
        const char* Name;
        std::vector<GroundSlab> Slabs;
        Vector2 At;
        std::vector<int> Showing;
    };
    // Whether a slab hides what is under it depends on its bottom as well as its top. The path's
    // bottom at 0.01 meets the lawn's top at 0.01, so the lawn is hidden there; at (0, 35) the
    // lawn has ended and the ground's top is at 0, so the gap leaves both ground and path showing.
    const Case cases[] = {
        {"a lone slab", {ground}, {3, 4}, {0}},
        {"the path over the lawn", {ground, lawn, path}, {0, 10}, {2}},
        {"the lawn beside the path", {ground, lawn, path}, {10, 10}, {1}},
        {"the ground outside the lawn", {ground, lawn, path}, {40, 0}, {0}},
        {"a gap under the path beyond the lawn keeps the ground", {ground, lawn, path}, {0, 35}, {0, 2}},
        {"a floor with a gap keeps the lawn under it", {ground, lawn, floating}, {7, 7}, {1, 2}},
        {"the same height: the first one shows", {lawn, path, samePath}, {0.5f, 1.3f}, {1}},
        {"the same height, past the first", {lawn, path, samePath}, {8, 1}, {2}},
        {"order does not matter", {path, ground, lawn}, {0, 10}, {0}},
        {"order does not matter, beside it", {path, ground, lawn}, {10, 10}, {2}},
    };
    for (const Case& c : cases) {
        const std::vector<GroundPiece> pieces = frontend::VisibleTops(c.Slabs);
        EXPECT_EQ(ShowingAt(pieces, c.At), c.Showing) << c.Name;
    }
}

TEST(GroundLayersTest, VisibleTopsTileEachSlabWithoutOverlap) {
    // The lawn under a grid of stripes, paths and a floor: each slab's pieces add up to the area of it that
    // shows and never overlap, and none lies outside its slab.
    std::vector<GroundSlab> slabs = {{{-30, -30}, {30, 30}, -0.01f, 0.01f, true}};
    // Stripes 4 wide start every 8 from x = -30, so the last spans 10 to 14. Their tops at 0.014
    // stand above the lawn's 0.01 and their bottoms lie below it, so they hide the lawn.
    for (int i = 0; i < 6; ++i)
        slabs.push_back({{-30.0f + 8.0f * i, -30}, {-26.0f + 8.0f * i, 30}, -0.006f, 0.014f, i % 2 == 0});
    // The two paths are equally high and cross in a 4 x 4 square, which goes to this one because
    // it is listed first.
    slabs.push_back({{-20, -2}, {20, 2}, 0.01f, 0.03f, true});
    slabs.push_back({{-2, -20}, {2, 20}, 0.01f, 0.03f, false});
    const std::vector<GroundPiece> pieces = frontend::VisibleTops(slabs);
    std::vector<float> area(slabs.size(), 0.0f);
    for (std::size_t a = 0; a < pieces.size(); ++a) {
        const GroundPiece& p = pieces[a];
        const GroundSlab& s = slabs[static_cast<std::size_t>(p.Slab)];
        EXPECT_TRUE(p.Min.x >= s.Min.x && p.Min.y >= s.Min.y && p.Max.x <= s.Max.x && p.Max.y <= s.Max.y);
        // An empty or inverted piece would add a zero or wrong area to the sums below.
        EXPECT_TRUE(p.Min.x < p.Max.x && p.Min.y < p.Max.y);
        area[static_cast<std::size_t>(p.Slab)] += (p.Max.x - p.Min.x) * (p.Max.y - p.Min.y);
        for (std::size_t b = a + 1; b < pieces.size(); ++b) {
            const GroundPiece& q = pieces[b];
            if (q.Slab != p.Slab) continue;
            // Pieces may share an edge, where the overlap is 0; only a positive overlap on both
            // axes is an error.
            const float ox = std::min(p.Max.x, q.Max.x) - std::max(p.Min.x, q.Min.x);
            const float oz = std::min(p.Max.y, q.Max.y) - std::max(p.Min.y, q.Min.y);
            EXPECT_FALSE(ox > 0 && oz > 0) << "pieces " << a << " and " << b << " of slab " << p.Slab;
        }
    }
    // Stripes of 4 x 60 under the long path where it crosses them; the second path under the first.
    EXPECT_NEAR(area[1], 4 * 60, 1e-3f);
    // This stripe spans x = -22 to -18 and the long path starts at -20, so only 2 of its 4 units
    // are covered.
    EXPECT_NEAR(area[2], 4 * 60 - 2 * 4, 1e-3f);
    EXPECT_NEAR(area[3], 4 * 60 - 4 * 4, 1e-3f);
    EXPECT_NEAR(area[7], 40 * 4, 1e-3f);
    // The crossing square is taken off this path only. Together the paths show 160 + 144 = 304, of
    // which 8 + 4 * 16 = 72 lies over stripes, leaving 232 to take from the lawn.
    EXPECT_NEAR(area[8], 40 * 4 - 4 * 4, 1e-3f);
    // The lawn less the stripes and the paths beside them.
    EXPECT_NEAR(area[0], 3600 - 1440 - (304 - 72), 1e-2f);
    float shown = 0;
    for (float a : area)
        shown += a;
    EXPECT_NEAR(shown, 60 * 60, 1e-2f); // every point of the lawn shows exactly one top
}

} // namespace
