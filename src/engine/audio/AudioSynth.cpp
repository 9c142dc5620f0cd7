/*
 * Builds audio clips by arithmetic: a waveform or noise value per sample, shaped by an envelope
 * and scaled by a gain. Tone goes through Sweep, and Chord makes one Tone per frequency and hands
 * them to Mix, while Score sums its notes straight into one buffer. Sweep, Noise, Sequence and Mix
 * end in Finish, which has to follow the summing because it limits the total. No state is kept
 * between calls.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958f;

// Rounds to the nearest sample, so 0.25 s at 44100 Hz gives 11025; a zero, negative or NaN
// duration gives 0.
size_t SampleCount(float duration, int sampleRate) {
    assert(sampleRate > 0);
    return duration > 0.0f ? static_cast<size_t>(std::lround(duration * static_cast<float>(sampleRate))) : 0;
}

// Zeroing the last sample lets playback stop at rest even if the signal was cut mid-wave.
void Finish(std::vector<float>& samples) {
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
    if (!samples.empty()) samples.back() = 0.0f;
}

} // namespace

float Envelope::LevelAt(float t, float duration) const {
    if (t < 0.0f || t >= duration) return 0.0f;
    float a = std::max(Attack, 0.0f), d = std::max(Decay, 0.0f), r = std::max(Release, 0.0f);
    // Stages that do not fit shrink by one factor: the default 0.005 + 0.05 + 0.08 = 0.135 s in a
    // 0.1 s sound is scaled by about 0.74, which leaves no time for the sustain.
    if (float total = a + d + r; total > duration) {
        float k = duration / total;
        a *= k, d *= k, r *= k;
    }
    float sustain = std::clamp(Sustain, 0.0f, 1.0f);
    auto held = [&](float x) { // the level without the release stage
        // The strict comparisons also keep a zero-length attack or decay from being divided by.
        if (x < a) return x / a;
        if (x < a + d) return 1.0f + (sustain - 1.0f) * (x - a) / d;
        return sustain;
    };
    float releaseStart = duration - r;
    if (t < releaseStart) return held(t);
    // Fades from the level reached when the release begins: with sustain 0.6, duration 1 and
    // release 0.08, t = 0.96 is halfway, so 0.3. A zero release never gets here, as its start
    // equals the duration.
    return held(releaseStart) * (duration - t) / r;
}

AudioClip AudioSynth::Score(std::string name, float length, const std::vector<ScoreNote>& notes, bool wrap,
                            int sampleRate) {
    std::vector<float> samples(SampleCount(length, sampleRate));
    if (samples.empty()) return AudioClip(std::move(name), std::move(samples), sampleRate);
    const float rate = static_cast<float>(sampleRate);
    for (const ScoreNote& n : notes) {
        // Written as negations so that NaN values are skipped too.
        if (!(n.Duration > 0) || !(n.Frequency > 0) || !(n.Start >= 0)) continue;
        const std::size_t first = static_cast<std::size_t>(n.Start * rate);
        const std::size_t count = SampleCount(n.Duration, sampleRate);
        const double step = n.Frequency / rate;
        double phase = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t at = first + i;
            if (at >= samples.size()) {
                if (!wrap) break;
                // In a 1000-sample piece, a 500-sample note starting at 750 fills 750 to 999, then
                // 0 to 249. The remainder also handles notes longer than the whole piece.
                at %= samples.size();
            }
            const float t = static_cast<float>(i) / rate;
            samples[at] += n.Gain * n.Shape.LevelAt(t, n.Duration) * Wave(n.Wave, static_cast<float>(phase));
            phase += step;
            phase -= std::floor(phase);
        }
    }
    // Clamped once, after all notes are in. The last sample is not zeroed as in Finish, since that
    // would leave a notch where a loop joins.
    for (float& v : samples)
        v = std::clamp(v, -1.0f, 1.0f);
    return AudioClip(std::move(name), std::move(samples), sampleRate);
}

float AudioSynth::Wave(Waveform wave, float phase) {
    // Accepts any phase: -0.25 becomes 0.75, and a double just under 1 that rounds up to 1.0f
    // becomes 0.
    phase -= std::floor(phase);
    switch (wave) {
    case Waveform::Sine:
        return std::sin(kTwoPi * phase);
    case Waveform::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    case Waveform::Triangle:
        // Rises from -1 at phase 0 to 1 at 0.5, then falls back.
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Waveform::Saw:
        return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

AudioClip AudioSynth::Tone(std::string name, float frequency, float duration, Waveform wave,
                           Envelope envelope, float gain, int sampleRate) {
    // Equal ends make Sweep's log ratio 0, so the frequency stays constant.
    return Sweep(std::move(name), frequency, frequency, duration, wave, envelope, gain, sampleRate);
}

AudioClip AudioSynth::Sweep(std::string name, float fromFrequency, float toFrequency, float duration,
                            Waveform wave, Envelope envelope, float gain, int sampleRate) {
    assert(fromFrequency > 0.0f && toFrequency > 0.0f);
    std::vector<float> samples(SampleCount(duration, sampleRate));
    const float rate = static_cast<float>(sampleRate);
    const float ratio = std::log(toFrequency / fromFrequency);
    double phase = 0.0; // accumulated so a changing pitch stays continuous
    for (size_t i = 0; i < samples.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        samples[i] = gain * envelope.LevelAt(t, duration) * Wave(wave, static_cast<float>(phase));
        // Equal times give equal ratios: 220 to 880 Hz passes 440 at the midpoint, not 550. The
        // duration cannot be zero here, because the buffer would be empty.
        float frequency = fromFrequency * std::exp(ratio * t / duration);
        phase += frequency / rate;
        phase -= std::floor(phase);
    }
    Finish(samples);
    return AudioClip(std::move(name), std::move(samples), sampleRate);
}

AudioClip AudioSynth::Noise(std::string name, float duration, Envelope envelope, float gain, uint32_t seed,
                            int sampleRate) {
    std::vector<float> samples(SampleCount(duration, sampleRate));
    uint32_t state = seed ? seed : 0x9e3779b9u; // xorshift must not start at zero
    for (size_t i = 0; i < samples.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1 to 1 by dividing by 2^31.
        float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        samples[i] =
            gain * envelope.LevelAt(static_cast<float>(i) / static_cast<float>(sampleRate), duration) * white;
    }
    Finish(samples);
    return AudioClip(std::move(name), std::move(samples), sampleRate);
}

AudioClip AudioSynth::Chord(std::string name, const std::vector<float>& frequencies, float duration,
                            Waveform wave, Envelope envelope, float gain, int sampleRate) {
    std::vector<AudioClip> notes;
    float each = frequencies.empty() ? 0.0f : gain / static_cast<float>(frequencies.size());
    for (float f : frequencies)
        notes.push_back(Tone({}, f, duration, wave, envelope, each, sampleRate));
    // No frequencies still gives a silent clip of the requested length, where Mix would return an
    // empty one.
    if (notes.empty())
        return AudioClip(std::move(name), std::vector<float>(SampleCount(duration, sampleRate)), sampleRate);
    return Mix(std::move(name), notes);
}

AudioClip AudioSynth::Sequence(std::string name, const std::vector<AudioClip>& parts, float gap) {
    int rate = parts.empty() ? AudioClip::DefaultSampleRate : parts.front().SampleRate();
    std::vector<float> samples;
    size_t silence = SampleCount(gap, rate);
    for (size_t i = 0; i < parts.size(); ++i) {
        // Samples are copied without resampling, so a clip with another rate would play at the
        // wrong speed and pitch.
        assert(parts[i].SampleRate() == rate);
        if (i > 0) samples.insert(samples.end(), silence, 0.0f);
        samples.insert(samples.end(), parts[i].Samples().begin(), parts[i].Samples().end());
    }
    Finish(samples);
    return AudioClip(std::move(name), std::move(samples), rate);
}

AudioClip AudioSynth::Mix(std::string name, const std::vector<AudioClip>& parts) {
    int rate = parts.empty() ? AudioClip::DefaultSampleRate : parts.front().SampleRate();
    std::vector<float> samples;
    for (const AudioClip& part : parts) {
        assert(part.SampleRate() == rate);
        // Grows to the longest part; shorter ones simply add nothing to the tail.
        if (part.Samples().size() > samples.size()) samples.resize(part.Samples().size(), 0.0f);
        for (size_t i = 0; i < part.Samples().size(); ++i)
            samples[i] += part.Samples()[i];
    }
    Finish(samples);
    return AudioClip(std::move(name), std::move(samples), rate);
}

} // namespace engine
