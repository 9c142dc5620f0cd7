/*
 * Checks how the autoplayer turns proposals into input, one Tick at a time, using activities with
 * a fixed intent, a real joystick and a callback that records taps. One test sets a tap against a
 * walk; the other starts with no activities and then adds a walk.
 */
#include "bot/Autoplayer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "game/Units/HeroCode/Hero.h"

#include <gtest/gtest.h>

namespace {

// Proposes the same intent on every tick and remembers the last answer given to Chosen, so a test
// can see who won.
class Fixed : public bot::Activity {
public:
    Fixed(const char* name, bot::Intent intent) : _name(name), _intent(std::move(intent)) {}
    const char* Name() const override { return _name; }
    std::optional<bot::Intent> Propose(const bot::View&) override { return _intent; }
    void Chosen(bool mine) override { chosen = mine; }
    bool chosen = false;

private:
    const char* _name;
    bot::Intent _intent;
};

struct Scene {
    engine::World world{1};
    engine::Joystick stick;
    Scene() {
        // The factory runs on loading, so the hero exists before the first Tick.
        world.Scenes().Register(
            "S", [](engine::Scene& s) { s.CreateObject("Keeper").AddComponent<game::Hero>(); });
        world.Scenes().LoadSceneNow("S");
    }
};

TEST(Autoplayer, FollowsTheBestProposalThroughTheStickAndTaps) {
    Scene s;
    bot::Autoplayer player;
    const bot::Intent walk = bot::Intent::WalkTo(40, "walk east", engine::Vector3(10, 0, 0));
    const bot::Intent tap = bot::Intent::TapButton(60, "open the menu", "MenuButton");
    // The player takes ownership below; these raw pointers stay usable for the checks because it
    // lives until the test ends.
    auto* low = new Fixed("Walk", walk);
    auto* high = new Fixed("Menu", tap);
    player.Add(std::unique_ptr<bot::Activity>(low));
    player.Add(std::unique_ptr<bot::Activity>(high));

    std::vector<std::string> taps;
    // Starts pushed to the side, so the zero reading checked later must come from the tick.
    s.stick.SetAxes(1, 0);
    player.Tick(s.world, s.stick, [&](const std::string& name) {
        taps.push_back(name);
        return true;
    });
    EXPECT_EQ(player.Doing(), "open the menu");
    EXPECT_EQ(player.DoingActivity(), "Menu");
    EXPECT_TRUE(high->chosen);
    EXPECT_FALSE(low->chosen);
    EXPECT_EQ(s.stick.Reading(), glm::vec2(0, 0)) << "holding still lets go of the stick";
    // The same tap again at once is not repeated: a person does not tap twenty times a second.
    player.Tick(s.world, s.stick, [&](const std::string& name) {
        taps.push_back(name);
        return true;
    });
    EXPECT_EQ(taps, std::vector<std::string>{"MenuButton"});
}

TEST(Autoplayer, WalksTowardTheDestinationAndSaysWhenNothingIsProposed) {
    Scene s;
    bot::Autoplayer player;
    player.Tick(s.world, s.stick, {});
    EXPECT_EQ(player.Doing(), "nothing to do");
    // Added after an idle tick, so the next Tick has to pick up the new activity. The target lies
    // along z only, hence full vertical and no horizontal input.
    player.Add(
        std::make_unique<Fixed>("Walk", bot::Intent::WalkTo(40, "walk north", engine::Vector3(0, 0, 10))));
    player.Tick(s.world, s.stick, {});
    EXPECT_EQ(player.Doing(), "walk north");
    EXPECT_NEAR(s.stick.Vertical(), 1.0f, 1e-5f); // no navigation mesh here: straight for it
    EXPECT_NEAR(s.stick.Horizontal(), 0.0f, 1e-5f);
}

} // namespace
