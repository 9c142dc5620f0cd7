#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

/// Attack-decay-sustain-release, in seconds; Sustain is a level from 0 to 1. When the stages are longer
/// than the sound they are shortened in proportion.
struct Envelope {
    float Attack = 0.005f;
    float Decay = 0.05f;
    float Sustain = 0.6f;
    float Release = 0.08f;

    /// Level at time t of a sound lasting `duration` seconds.
    float LevelAt(float t, float duration) const;
};

/// One note of a score: when it starts and how long it sounds (seconds), its pitch, tone and level.
struct ScoreNote {
    float Start = 0;
    float Duration = 0.25f;
    float Frequency = 440.0f;
    Waveform Wave = Waveform::Sine;
    Envelope Shape{};
    float Gain = 0.2f;
};

/// Short game sounds made in code, so the game ships without sample files. Every result stays within
/// -1 to 1 and ends on silence, so clips start and stop without clicks.
class AudioSynth {
public:
    static AudioClip Tone(std::string name, float frequency, float duration, Waveform wave = Waveform::Sine,
                          Envelope envelope = {}, float gain = 0.8f,
                          int sampleRate = AudioClip::DefaultSampleRate);
    /// A glide from one pitch to another, even in pitch (exponential in frequency).
    static AudioClip Sweep(std::string name, float fromFrequency, float toFrequency, float duration,
                           Waveform wave = Waveform::Sine, Envelope envelope = {}, float gain = 0.8f,
                           int sampleRate = AudioClip::DefaultSampleRate);
    /// White noise from a seeded generator: the same seed gives the same clip on every run.
    static AudioClip Noise(std::string name, float duration, Envelope envelope = {}, float gain = 0.5f,
                           uint32_t seed = 1, int sampleRate = AudioClip::DefaultSampleRate);
    /// Notes sounding together, each at gain / count so the chord never clips.
    static AudioClip Chord(std::string name, const std::vector<float>& frequencies, float duration,
                           Waveform wave = Waveform::Sine, Envelope envelope = {}, float gain = 0.8f,
                           int sampleRate = AudioClip::DefaultSampleRate);
    /// Clips one after another with `gap` seconds of silence between (arpeggios, jingles). Clips must share
    /// the sample rate of the first.
    static AudioClip Sequence(std::string name, const std::vector<AudioClip>& parts, float gap = 0.0f);
    /// Clips laid over each other, summed and limited to -1..1.
    static AudioClip Mix(std::string name, const std::vector<AudioClip>& parts);

    /// A piece `length` seconds long with every note of `notes` summed in (then limited to -1..1). With
    /// `wrap`, what rings past the end comes round to the start, so the piece loops without a seam.
    static AudioClip Score(std::string name, float length, const std::vector<ScoreNote>& notes,
                           bool wrap = true, int sampleRate = AudioClip::DefaultSampleRate);

    /// One period of the waveform at phase 0..1.
    static float Wave(Waveform wave, float phase);
};

} // namespace engine
