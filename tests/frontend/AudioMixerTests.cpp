/*
 * Plays generated clips through the mixer into plain float buffers, then checks the samples and
 * the voice count. Clips and output both run at 100 Hz, so at pitch 1 one clip sample becomes one
 * output frame. Each mixer starts fresh, so no voice carries over from one pitch to the next.
 */
#include "frontend/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

using frontend::AudioMixer;

namespace {

engine::AudioClip Ramp(int n, int rate) {
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        s[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(i) / static_cast<float>(n);
    return engine::AudioClip("ramp", s, rate);
}

TEST(AudioMixer, PitchResamplesAndVolumeScales) {
    struct Case {
        float pitch;
        int outputFrames; // how long a 100-sample clip lasts at 100 Hz output
    };
    for (const Case c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 199}}) {
        AudioMixer m(100);
        m.Play(Ramp(100, 100), c.pitch, 1.0f);
        std::vector<float> out(400);
        m.Mix(out.data(), 400);
        // With -1 a silent buffer counts as 0 frames. The ramp ends on a non-zero sample, so the
        // last non-zero frame marks its end: pitch 2 reads samples 0, 2 to 98, which is 50 frames.
        int last = -1;
        for (int i = 0; i < 400; ++i)
            if (out[static_cast<std::size_t>(i)] != 0) last = i;
        EXPECT_NEAR(last + 1, c.outputFrames, 1) << "pitch " << c.pitch;
        EXPECT_EQ(m.ActiveVoices(), 0u);
    }
    AudioMixer m(100);
    m.Play(Ramp(100, 100), 1.0f, 0.5f);
    std::vector<float> out(100);
    m.Mix(out.data(), 100);
    // 0.5 * 50 / 100 = 0.25 in the ramp, halved by the volume.
    EXPECT_NEAR(out[50], 0.125f, 1e-5);
}

TEST(AudioMixer, OverlappingClipsSumAndAreLimited) {
    AudioMixer m(100);
    const engine::AudioClip loud("loud", std::vector<float>(50, 0.8f), 100);
    m.Play(loud, 1.0f, 1.0f);
    m.Play(loud, 1.0f, 1.0f);
    std::vector<float> out(10);
    m.Mix(out.data(), 10);
    // 0.8 + 0.8 = 1.6, held at full scale.
    EXPECT_FLOAT_EQ(out[5], 1.0f);
    for (std::size_t i = 0; i < AudioMixer::MaxVoices + 5; ++i)
        m.Play(loud, 1.0f, 0.01f);
    EXPECT_EQ(m.ActiveVoices(), AudioMixer::MaxVoices); // the oldest gave way
    m.Play(engine::AudioClip(), 1.0f, 1.0f);            // empty clips and silly pitches are ignored
    m.Play(loud, 0.0f, 1.0f);
    EXPECT_EQ(m.ActiveVoices(), AudioMixer::MaxVoices);
}

} // namespace
