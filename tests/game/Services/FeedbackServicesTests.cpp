/*
 * Checks the feedback given to the player through recorders in place of real devices: haptic
 * patterns go to a recording sink and sounds to a recording audio backend. The haptic test
 * compares amplitude and frequency for each pattern, the sound tests follow the pitch from one
 * play to the next and measure the samples of the standard clips.
 */
#include "game/GameTestWorld.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/RecordingHapticSink.h"
#include "game/Services/HapticService.h"
#include "game/Services/SfxPlayService.h"

#include <functional>

namespace {
struct FeedbackTest : gametest::GameWorldFixture {};
} // namespace

TEST_F(FeedbackTest, HapticPatternsPlayTheirAmplitudeAndFrequency) {
    engine::RecordingHapticSink sink;
    // The sink is set on the class and not on an object, so it is in place before the service
    // below is made.
    game::HapticService::UseSink(&sink);
    game::HapticService haptics;
    struct Case {
        const char* name;
        std::function<void()> play;
        float amplitude, frequency;
    };
    // The argument of the light haptic is a percentage added to the base values: 50 gives 0.09 *
    // 1.5 = 0.135 and 0.05 * 1.5 = 0.075, and 300 gives four times the base, 0.36 and 0.2.
    const std::vector<Case> cases = {
        {"light", [&] { haptics.PlayLightHaptic(); }, 0.09f, 0.05f},
        {"light 0%", [&] { haptics.PlayLightHaptic(0); }, 0.09f, 0.05f},
        {"light 50%", [&] { haptics.PlayLightHaptic(50); }, 0.135f, 0.075f},
        {"light 100%", [&] { haptics.PlayLightHaptic(100); }, 0.18f, 0.1f},
        {"light 300% (not clamped)", [&] { haptics.PlayLightHaptic(300); }, 0.36f, 0.2f},
        {"soft", [&] { haptics.PlaySoftHaptic(); }, 0.5f, 0.65f},
        {"give", [&] { haptics.PlayGiveHaptic(); }, 0.2f, 0.45f},
        {"pick up", [&] { haptics.PlayPickUpHaptic(); }, 0.2f, 0.0f},
        {"clean", [&] { haptics.PlayCleanHaptic(); }, 0.3f, 1.0f},
        {"click", [&] { haptics.PlayClickHaptic(); }, 0.3f, 1.0f},
    };
    for (const Case& c : cases) {
        // Empties the sink so that the size check below counts this case's pattern alone.
        sink.Clear();
        c.play();
        ASSERT_EQ(sink.Emitted().size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(sink.Emitted()[0].Amplitude, c.amplitude) << c.name;
        EXPECT_FLOAT_EQ(sink.Emitted()[0].Frequency, c.frequency) << c.name;
    }
    sink.SetEnabled(false); // the player's vibration switch
    sink.Clear();
    // The call itself is still allowed with the switch off; the sink just records nothing.
    haptics.PlayClickHaptic();
    EXPECT_TRUE(sink.Emitted().empty());
}

TEST_F(FeedbackTest, SoundsPlayOnceAndAPitchLastsOnlyUntilTheNextPlainPlay) {
    engine::RecordingAudioBackend audio;
    OpenScene();
    auto& sfx = world.CreateObject("SfxPlayService").AddComponent<game::SfxPlayService>();
    sfx.SetBackend(&audio);
    Step(); // the default pitch is taken on the first frame
    sfx.Play(sfx.SfxData->Give, 1.5f);
    EXPECT_FLOAT_EQ(sfx.Pitch(), 1.5f);
    // A play without a pitch goes back to the default of 1.0 and does not keep the 1.5 of the
    // sound before.
    sfx.Play(sfx.SfxData->Buy);
    EXPECT_FLOAT_EQ(sfx.Pitch(), 1.0f);
    ASSERT_EQ(audio.Played().size(), 2u);
    EXPECT_EQ(audio.Played()[0].ClipName, "Give");
    EXPECT_FLOAT_EQ(audio.Played()[0].Pitch, 1.5f);
    EXPECT_EQ(audio.Played()[1].ClipName, "Buy");
    EXPECT_FLOAT_EQ(audio.Played()[1].Pitch, 1.0f);
}

TEST_F(FeedbackTest, TheTenEffectsAreShortAudibleAndClean) {
    const game::SfxData& d = game::SfxData::Standard();
    const std::vector<const engine::AudioClip*> clips = {&d.PickUp, &d.Give,      &d.Buy,      &d.Warning,
                                                         &d.Clean,  &d.RoomSpawn, &d.TakeCash, &d.Confetti,
                                                         &d.Dance,  &d.PickUp2};
    // Matches `clips` entry by entry, so a clip added to one list needs its name at the same place
    // in the other.
    const std::vector<std::string> names = {"PickUp",    "Give",     "Buy",      "Warning", "Clean",
                                            "RoomSpawn", "TakeCash", "Confetti", "Dance",   "PickUp2"};
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const engine::AudioClip& c = *clips[i];
        EXPECT_EQ(c.Name(), names[i]);
        EXPECT_GT(c.Duration(), 0.05f) << c.Name();
        EXPECT_LT(c.Duration(), 1.5f) << c.Name();
        // The largest absolute sample tells both that the clip can be heard, above 0.1, and that
        // it stays within full scale, at most 1.0.
        float peak = 0;
        for (float s : c.Samples())
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << c.Name();
        EXPECT_LE(peak, 1.0f) << c.Name();
        EXPECT_NEAR(c.Samples().back(), 0.0f, 0.02f) << c.Name(); // ends on silence: no click
    }
}
