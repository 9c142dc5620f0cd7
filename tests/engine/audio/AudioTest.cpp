#include "engine/audio/AudioSynth.h"
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Largest distance from zero on either side; a clip without samples gives 0.
float Peak(const AudioClip& c) {
    float p = 0.0f;
    for (float s : c.Samples())
        p = std::max(p, std::abs(s));
    return p;
}

// Upward zero crossings in a window: one per period of a clean tone.
int Periods(const AudioClip& c, size_t from, size_t to) {
    // Each test looks at the sample before, so counting starts at from + 1, and to must not exceed
    // the number of samples.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (c.Samples()[i - 1] < 0.0f && c.Samples()[i] >= 0.0f) ++n;
    return n;
}

TEST(AudioSynth, ToneHasItsPitchLengthAndEndsSilent) {
    Envelope flat{0.0f, 0.0f, 1.0f, 0.0f};
    AudioClip tone = AudioSynth::Tone("PickUp", 441.0f, 0.5f, Waveform::Sine, flat, 0.5f);
    EXPECT_EQ(tone.Name(), "PickUp");
    EXPECT_EQ(tone.Samples().size(), 22050u);
    EXPECT_FLOAT_EQ(tone.Duration(), 0.5f);
    EXPECT_EQ(Periods(tone, 0, 44100 / 10), 44); // 441 Hz over 0.1 s, give or take the edge
    EXPECT_NEAR(Peak(tone), 0.5f, 1e-3f);
    EXPECT_EQ(tone.Samples().back(), 0.0f);
}

TEST(AudioSynth, SweepRisesAndChordsAndMixesStayInRange) {
    Envelope flat{0.0f, 0.0f, 1.0f, 0.0f};
    AudioClip sweep = AudioSynth::Sweep("Buy", 200.0f, 800.0f, 1.0f, Waveform::Sine, flat);
    // Compares the first and the last tenth of a second of the one-second sweep.
    EXPECT_LT(Periods(sweep, 0, 4410), Periods(sweep, 44100 - 4410, 44100));

    AudioClip chord =
        AudioSynth::Chord("Confetti", {523.25f, 659.25f, 783.99f}, 0.3f, Waveform::Square, flat, 1.0f);
    EXPECT_LE(Peak(chord), 1.0f);
    EXPECT_GT(Peak(chord), 0.9f);

    // Two full-volume square tones would add up to 2 where they overlap, so the mix has to bring
    // the peak back to 1. It lasts as long as its longest part.
    AudioClip loud =
        AudioSynth::Mix("loud", {AudioSynth::Tone("a", 100, 0.1f, Waveform::Square, flat, 1.0f),
                                 AudioSynth::Tone("b", 100, 0.2f, Waveform::Square, flat, 1.0f)});
    EXPECT_EQ(loud.Samples().size(), AudioSynth::Tone("b", 100, 0.2f).Samples().size());
    EXPECT_LE(Peak(loud), 1.0f);

    AudioClip jingle = AudioSynth::Sequence(
        "Give", {AudioSynth::Tone("1", 400, 0.1f), AudioSynth::Tone("2", 600, 0.1f)}, 0.05f);
    // 0.1 s + 0.05 s gap + 0.1 s; no gap follows the last part.
    EXPECT_NEAR(jingle.Duration(), 0.25f, 1e-4f);
}

TEST(AudioSynth, NoiseRepeatsPerSeed) {
    AudioClip a = AudioSynth::Noise("Clean", 0.2f, {}, 0.5f, 7);
    AudioClip b = AudioSynth::Noise("Clean", 0.2f, {}, 0.5f, 7);
    AudioClip c = AudioSynth::Noise("Clean", 0.2f, {}, 0.5f, 8);
    EXPECT_EQ(a.Samples(), b.Samples());
    EXPECT_NE(a.Samples(), c.Samples());
    EXPECT_LE(Peak(a), 0.5f);
    EXPECT_GT(Peak(a), 0.1f);
}

TEST(Envelope, ShapesAndShortensStagesThatDoNotFit) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. In a 1 s sound the release
    // starts at 0.8 s, so at 0.9 s the level is half of 0.5.
    Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(e.LevelAt(0.05f, 1.0f), 0.5f); // half way up the attack
    EXPECT_FLOAT_EQ(e.LevelAt(0.1f, 1.0f), 1.0f);  // peak
    EXPECT_FLOAT_EQ(e.LevelAt(0.5f, 1.0f), 0.5f);  // sustain
    EXPECT_FLOAT_EQ(e.LevelAt(0.9f, 1.0f), 0.25f); // half way through the release
    EXPECT_FLOAT_EQ(e.LevelAt(1.0f, 1.0f), 0.0f);
    // 0.4 s of stages in a 0.2 s sound: everything halves, and the level never jumps.
    float previous = 0.0f;
    // The attack shrinks to 0.05 s and climbs 0.02 per millisecond, which the limit of 0.03
    // allows.
    for (int i = 0; i < 200; ++i) {
        float level = e.LevelAt(i * 0.001f, 0.2f);
        EXPECT_LE(std::abs(level - previous), 0.03f) << i;
        previous = level;
    }
}

TEST(RecordingAudioBackend, RecordsPitchAndVolumeUnderMasterAndMute) {
    RecordingAudioBackend audio;
    AudioClip give = AudioSynth::Tone("Give", 500, 0.05f);
    audio.PlayOneShot(give);
    audio.PlayOneShot(give, 1.5f, 0.8f);
    audio.SetMasterVolume(0.5f);
    audio.PlayOneShot(give, 0.9f, 0.8f);
    audio.SetMuted(true);
    audio.PlayOneShot(give, 2.0f);
    audio.SetMuted(false);
    audio.SetMasterVolume(3.0f); // clamped to full
    audio.PlayOneShot(give, 1.0f, 0.25f);
    // An entry holds name, pitch, volume and volume times master: 0.8 at master 0.5 gives 0.4. The
    // muted play leaves no entry, so five plays give four.
    EXPECT_EQ(audio.Played(), (std::vector<RecordingAudioBackend::Entry>{{"Give", 1.0f, 1.0f, 1.0f},
                                                                         {"Give", 1.5f, 0.8f, 0.8f},
                                                                         {"Give", 0.9f, 0.8f, 0.4f},
                                                                         {"Give", 1.0f, 0.25f, 0.25f}}));
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
}

} // namespace
} // namespace engine

namespace {

// A score sums its notes where they fall, and a note ringing past the end comes round to the start so
// the piece loops without a seam.
TEST(AudioSynthScore, NotesLandAtTheirTimesAndWrapRound) {
    const int rate = 1000;
    const engine::Envelope flat{0.0f, 0.0f, 1.0f, 0.0f};
    const std::vector<engine::ScoreNote> notes = {
        {0.1f, 0.1f, 250.0f, engine::Waveform::Square, flat, 0.5f},
        {0.95f, 0.1f, 250.0f, engine::Waveform::Square, flat, 0.25f}, // 50 ms past the end
    };
    const engine::AudioClip wrapped = engine::AudioSynth::Score("piece", 1.0f, notes, true, rate);
    ASSERT_EQ(wrapped.Samples().size(), 1000u);
    EXPECT_EQ(wrapped.Samples()[50], 0.0f);                     // nothing yet
    EXPECT_NEAR(std::abs(wrapped.Samples()[150]), 0.5f, 1e-4f); // the first note
    EXPECT_NEAR(std::abs(wrapped.Samples()[970]), 0.25f, 1e-4f);
    EXPECT_NEAR(std::abs(wrapped.Samples()[20]), 0.25f, 1e-4f); // its tail, at the start
    const engine::AudioClip cut = engine::AudioSynth::Score("piece", 1.0f, notes, false, rate);
    EXPECT_EQ(cut.Samples()[20], 0.0f);
    for (float v : wrapped.Samples())
        EXPECT_LE(std::abs(v), 1.0f);
}

} // namespace
