#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/RecordingHapticSink.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Services/HapticService.h"
#include "game/Services/SfxPlayService.h"
#include "game/UI/DigitalTimer.h"
#include "game/UI/HapticPlayer.h"
#include "game/UI/ImagesVisibilityController.h"
#include "game/UI/MoneyLackVisualizer.h"
#include "game/UI/PointerUI.h"
#include "game/UI/SettingsMenu.h"
#include "game/UI/SettingsMenuBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// At 0.02 s a frame, 50 frames make one second; the countdown loop further down relies on that
// figure.
constexpr float kHudStep = 0.02f;

struct HudFixture : ::testing::Test {
    World world{8};
    // The added half rounds to the nearest whole frame, because a quotient such as 0.3 / 0.02 may
    // land just under 15 in floating point and the cast alone would drop a frame.
    void Seconds(float s) { world.RunFrames(static_cast<int>(s / kHudStep + 0.5f), kHudStep); }
};
} // namespace

// One image sits on the group's own object and the other on a child, so the checks on both show
// that the group drives them together.
TEST_F(HudFixture, ImagesFadeTogetherAndFastOnesCutRunningFades) {
    auto& o = world.CreateObject("hint");
    auto& a = o.AddComponent<Image>();
    auto& b = world.CreateObject("b", &o.GetTransform()).AddComponent<Image>();
    // The three channels differ and none is 0 or 1, so a fade that touched anything besides alpha
    // would show in the last check.
    b.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    auto& group = o.AddComponent<game::ImagesVisibilityController>();
    group.SetImages({Ref<Image>(a), Ref<Image>(b)});
    group.SmoothHide();
    Seconds(0.1f);
    EXPECT_GT(a.Alpha(), 0.0f);
    EXPECT_LT(a.Alpha(), 1.0f);
    group.FastShow(); // stops the fade: it must not pull the alpha down again
    // Longer than a whole fade, which the later hide completes within 0.22 s, so a fade left
    // running would have taken the alpha to zero by now.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(a.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(b.Alpha(), 1.0f);
    group.SmoothHide();
    Seconds(0.22f);
    EXPECT_FLOAT_EQ(b.Alpha(), 0.0f);
    EXPECT_EQ(b.GetColor(), Color(0.2f, 0.4f, 0.6f, 0.0f)); // only the alpha changed
}

TEST_F(HudFixture, PointerKeepsItsFirstRestPositionAndRestartsTheBob) {
    auto& root = world.CreateObject("pointer");
    root.GetTransform().SetLocalPosition({10, 20, 0});
    auto& visual = world.CreateObject("arrow", &root.GetTransform());
    auto& pointer = root.AddComponent<game::PointerUI>();
    pointer.Visual = visual;
    pointer.SetMotion({0, 40, 0}, 0.5f, Ease::Linear);
    // Starts inactive, so the Visible() check after Show() cannot pass on the starting state.
    visual.SetActive(false);

    pointer.Show();
    EXPECT_TRUE(pointer.Visible());
    // Linear motion over 0.5 s lifts y from 20 to 60, so 0.3 s in it is near 20 + 40 * 0.6 = 44.
    Seconds(0.3f);
    const float y = root.GetTransform().LocalPosition().y;
    EXPECT_GT(y, 20.0f);
    Seconds(0.4f); // past the top, coming back (yoyo)
    EXPECT_LT(root.GetTransform().LocalPosition().y, 60.0f);
    EXPECT_GT(root.GetTransform().LocalPosition().y, 20.0f);

    pointer.Show(); // the rest position stays the first one, and the bob starts again from it
    // Read before another frame runs, so Show() itself has to put the position back.
    EXPECT_EQ(root.GetTransform().LocalPosition(), Vector3(10, 20, 0));
    // One full upward leg. Had the second Show() taken the position of that moment, about 44, as
    // its rest, the top would be near 84 instead of 60.
    Seconds(0.5f);
    EXPECT_NEAR(root.GetTransform().LocalPosition().y, 60.0f, 1e-3f);

    pointer.Hide();
    EXPECT_FALSE(pointer.Visible());
    const Vector3 held = root.GetTransform().LocalPosition();
    Seconds(0.3f);
    EXPECT_EQ(root.GetTransform().LocalPosition(), held); // the bob stopped
}

// Fractions of a second are cut, not rounded, and whole hours drop out: 3725 s is 62 min 5 s and
// reads 02:05.
TEST_F(HudFixture, DigitalTimerFormatTable) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case c :
         {Case{0, "00:00"}, Case{0.999f, "00:00"}, Case{59.99f, "00:59"}, Case{60, "01:00"},
          Case{74.98f, "01:14"}, Case{3599.5f, "59:59"}, Case{3600, "00:00"}, Case{3725, "02:05"}})
        EXPECT_EQ(game::DigitalTimer::Format(c.seconds), c.text) << c.seconds;
}

TEST_F(HudFixture, DigitalTimerCountsDownFromTheFrameOfTheCall) {
    auto& timerObject = world.CreateObject("timer");
    auto& label = world.CreateObject("label", &timerObject.GetTransform()).AddComponent<Text>();
    auto& timer = timerObject.AddComponent<game::DigitalTimer>();
    timer.SetTextField(label);
    std::vector<std::string> labels;
    // Started from inside a frame, as a button press would: the first label already counts that frame.
    struct Starter : Component {
        std::function<void()> run;
        void Update() override {
            // The exchange empties run before calling it, so the timer is started in one frame
            // only and later updates leave it alone.
            if (run) std::exchange(run, nullptr)();
        }
    };
    auto& starter = timerObject.AddComponent<Starter>();
    starter.run = [&] {
        // The frame of the call already takes 0.02 s off, leaving 74.98 s, which is cut to 01:14;
        // 01:15 is never shown.
        timer.ActivateTimer(75);
        labels.push_back(label.Value());
    };
    // 75 s of frames plus ten spare, so the label gets to 00:00 and any change after it would be
    // recorded too.
    for (int i = 0; i < 75 * 50 + 10; ++i) {
        world.RunFrames(1, kHudStep);
        if (labels.back() != label.Value()) labels.push_back(label.Value());
    }
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.front(), "01:14");
    EXPECT_EQ(labels.back(), "00:00");
    EXPECT_EQ(labels.size(), 75u); // every second from 01:14 down to 00:00, once each

    timer.Hide();
    EXPECT_FALSE(label.Owner().ActiveSelf());
    timer.Show();
    EXPECT_TRUE(label.Owner().ActiveSelf());
}

// Presses come 0.3 s apart, while a single flash is back to white within 0.8 s, as the end of the
// test shows. At the third check 0.9 s have gone by since the first press, so red there means that
// later presses prolong the effect.
TEST_F(HudFixture, MoneyLackStaysColouredUntilAfterTheLastPress) {
    game::MoneyLackSettings settings;
    settings.EffectTextColor = Colors::Red;
    settings.FadeSettings = {0.1f, 0.2f, Ease::Linear};
    settings.ColoredDuration = 0.5f;
    auto& o = world.CreateObject("price");
    auto& text = o.AddComponent<Text>();
    text.SetColor(Colors::White);
    auto& flash = o.AddComponent<game::MoneyLackVisualizer>();
    flash.SetTextField(text);
    flash.SetSettings(settings);
    Seconds(kHudStep);

    for (int press = 0; press < 4; ++press) {
        flash.ShowMoneyLack();
        Seconds(0.3f);
        EXPECT_EQ(text.GetColor(), Colors::Red) << "press " << press;
    }
    Seconds(0.3f); // 0.6 s after the last press: fading back
    EXPECT_NE(text.GetColor(), Colors::Red);
    // Now 0.8 s after the last press, by which time the original colour must be fully back.
    Seconds(0.2f);
    EXPECT_EQ(text.GetColor(), Colors::White);
}

TEST_F(HudFixture, SettingsSwitchesReallySwitchSoundAndRumble) {
    RecordingAudioBackend audio;
    RecordingHapticSink haptics;
    // The service keeps using this local sink until told otherwise, hence the reset to null at the
    // end of the test.
    game::HapticService::UseSink(&haptics);

    auto& canvas = world.CreateObject("canvas");
    game::SettingsMenu& menu = game::SettingsMenuBuilder::Build(canvas.GetTransform(), &audio);
    auto* animator = menu.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    auto& sfx = world.CreateObject("sfx").AddComponent<game::SfxPlayService>();
    sfx.SetBackend(&audio);
    game::HapticService service;
    Seconds(0.1f);

    EXPECT_FALSE(menu.IsOpen());
    // No frame runs between these switches, so the animator has to change state within the call
    // itself.
    menu.SwitchSettingsMenu();
    EXPECT_TRUE(animator->IsInState("Open"));
    menu.SwitchSettingsMenu();
    EXPECT_TRUE(animator->IsInState("Close"));
    EXPECT_FALSE(menu.IsOpen());
    menu.SwitchSettingsMenu(); // open again: the switches sit on the panel
    Seconds(0.5f);

    Button* soundButton = game::SettingsMenuBuilder::SoundButton(menu);
    Button* vibroButton = game::SettingsMenuBuilder::VibroButton(menu);
    ASSERT_NE(soundButton, nullptr);
    ASSERT_NE(vibroButton, nullptr);
    EXPECT_EQ(soundButton->Owner().GetComponent<Image>()->Sprite, Sprites::SoundOn);

    soundButton->Click(); // wired by the builder
    EXPECT_FALSE(menu.VolumeEnabled());
    EXPECT_EQ(soundButton->Owner().GetComponent<Image>()->Sprite, Sprites::SoundOff);
    sfx.Play(game::SfxData::Standard().Buy);
    vibroButton->Click();
    service.PlaySoftHaptic();
    EXPECT_EQ(vibroButton->Owner().GetComponent<Image>()->Sprite, Sprites::VibrationOff);
    EXPECT_TRUE(haptics.Emitted().empty());
    // The two switches mute differently: a silenced effect still reaches the backend, at volume 0,
    // whereas a silenced rumble emits nothing.
    ASSERT_EQ(audio.Played().size(), 1u);
    EXPECT_FLOAT_EQ(audio.Played()[0].OutputVolume, 0.0f);

    // Called on the menu directly this time, so the sprite check below shows that the icon follows
    // the setting and not just the button's click.
    menu.SwitchSound();
    menu.SwitchVibro();
    sfx.Play(game::SfxData::Standard().Buy);
    service.PlaySoftHaptic();
    ASSERT_EQ(audio.Played().size(), 2u);
    EXPECT_FLOAT_EQ(audio.Played()[1].OutputVolume, 1.0f);
    EXPECT_EQ(haptics.Emitted().size(), 1u);
    EXPECT_EQ(soundButton->Owner().GetComponent<Image>()->Sprite, Sprites::SoundOn);

    // Music has its own switch: off silences the music and leaves the effects alone.
    std::vector<engine::AudioClip> loops = {engine::AudioClip("loop1", std::vector<float>(100, 0.1f)),
                                            engine::AudioClip("loop2", std::vector<float>(100, 0.1f))};
    audio.PlayMusic({&loops[0], &loops[1]}, 0.3f);
    Button* musicButton = game::SettingsMenuBuilder::MusicButton(menu);
    ASSERT_NE(musicButton, nullptr);
    musicButton->Click();
    EXPECT_FALSE(menu.MusicEnabled());
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.0f);
    EXPECT_EQ(musicButton->Owner().GetComponent<Image>()->Sprite, Sprites::MusicOff);
    sfx.Play(game::SfxData::Standard().Buy);
    EXPECT_FLOAT_EQ(audio.Played().back().OutputVolume, 1.0f);
    musicButton->Click();
    // Switching back on restores the 0.3 given to PlayMusic, not full volume, and both loops are
    // still in place.
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.3f);
    EXPECT_EQ(audio.MusicLoops(), (std::vector<std::string>{"loop1", "loop2"}));
    game::HapticService::UseSink(nullptr);
}

// Every switch on the panel says what it switches.
TEST_F(HudFixture, SettingsPanelRowsAreLabelled) {
    auto& canvas = world.CreateObject("canvas");
    game::SettingsMenu& menu = game::SettingsMenuBuilder::Build(canvas.GetTransform(), nullptr);
    // The reset row is added by a separate call after Build, so it has to be made before the
    // lookup below.
    game::SettingsMenuBuilder::AddResetButton(menu, [] {});
    Transform* panel = game::SettingsMenuBuilder::Panel(menu);
    ASSERT_NE(panel, nullptr);
    // Naming std::pair on the first entry fixes the element type for the bare braces after it. The
    // dotted names are direct children of the panel, while the slash steps into the reset button.
    for (auto [row, words] : {std::pair{"SoundButton.Label", "Sound"},
                              {"MusicButton.Label", "Music"},
                              {"VibroButton.Label", "Vibration"},
                              {"ResetProgressButton/Label", "RESET PROGRESS"}}) {
        Transform* label = panel->Find(row);
        ASSERT_NE(label, nullptr) << row;
        ASSERT_NE(label->Owner().GetComponent<engine::Text>(), nullptr) << row;
        EXPECT_EQ(label->Owner().GetComponent<engine::Text>()->Value(), words);
    }
}

TEST_F(HudFixture, SettingsPanelOpensAndClosesVisibly) {
    auto& canvas = world.CreateObject("canvas");
    game::SettingsMenu& menu = game::SettingsMenuBuilder::Build(canvas.GetTransform(), nullptr);
    Transform* panel = game::SettingsMenuBuilder::Panel(menu);
    ASSERT_NE(panel, nullptr);
    Seconds(0.1f);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    const float scale = world.GetTime().TimeScale();
    menu.SwitchSettingsMenu();
    // The open panel holds the game still and still pops up.
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 0.0f);
    const double gameTime = world.GetTime().TimeSinceStart();
    // Frames keep running at time scale 0, so the panel can reach full size only if its animation
    // ignores the scale.
    Seconds(0.5f);
    EXPECT_EQ(world.GetTime().TimeSinceStart(), gameTime);
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    EXPECT_NEAR(panel->LocalScale().x, 1.0f, 1e-3f);
    menu.SwitchSettingsMenu();
    // The scale returns as soon as the menu is switched, before the closing animation has played;
    // the panel object goes inactive only by the end of the wait below.
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), scale);
    Seconds(0.5f);
    EXPECT_GT(world.GetTime().TimeSinceStart(), gameTime);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    // A panel taken away while open lets the game go on.
    menu.SwitchSettingsMenu();
    // Deactivating the owner skips the normal close, yet it must give the time scale back too, or
    // the game would stay frozen.
    menu.Owner().SetActive(false);
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), scale);
}

TEST_F(HudFixture, HapticPlayerForwardsToTheService) {
    RecordingHapticSink haptics;
    game::HapticService::UseSink(&haptics);
    auto& player = world.CreateObject("haptics").AddComponent<game::HapticPlayer>();
    Seconds(kHudStep);
    player.PlayLightHaptic();
    player.PlaySoftHaptic();
    // The two entries differ and are compared in call order, so swapped forwarding or an extra
    // pulse would fail.
    EXPECT_EQ(haptics.Emitted(), (std::vector<RecordingHapticSink::Entry>{{0.09f, 0.05f}, {0.5f, 0.65f}}));
    game::HapticService::UseSink(nullptr);
}
