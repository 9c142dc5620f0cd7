#include "frontend/GroundLayers.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

using engine::Vector3;
using frontend::GroundTile;

namespace {

TEST(GroundLayersTest, GroundFillsTheViewOnlyWhenNoSkyShows) {
    const engine::Matrix4 projection = glm::perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.3f, 400.0f);
    const engine::Matrix4 shortSight = glm::perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.3f, 30.0f);
    const auto view = [](Vector3 eye, Vector3 at) { return glm::lookAt(eye, at, Vector3(0, 1, 0)); };
    const engine::Matrix4 above = view({0, 20, -15}, {0, 0, 0});
    const std::vector<GroundTile> ground = {{{-100, -100}, {100, 100}, 0.0f}};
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
