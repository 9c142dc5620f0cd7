#include "game/Audio/MusicData.h"

#include "engine/audio/AudioSynth.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace game {

namespace {

using engine::Envelope;
using engine::ScoreNote;
using engine::Waveform;

float Hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// How one park sounds: its tempo, its voices and the chords of each loop (MIDI notes, root first).
struct Style {
    float Bpm;
    Waveform Pad, Bass, Lead;
    float PadGain, BassGain, LeadGain;
    int LeadOctave;                                     // added to the chord tones for the tune
    std::vector<std::vector<std::array<int, 3>>> Loops; // per loop, one chord a bar
    std::uint32_t Seed;
};

const Style& StyleOf(GameType park) {
    static const Style zoo{84.0f,
                           Waveform::Sine,
                           Waveform::Triangle,
                           Waveform::Triangle,
                           0.07f,
                           0.16f,
                           0.12f,
                           24,
                           {
                               {{48, 52, 55},
                                {45, 48, 52},
                                {41, 45, 48},
                                {43, 47, 50},
                                {48, 52, 55},
                                {45, 48, 52},
                                {41, 45, 48},
                                {43, 47, 50}}, // C Am F G
                               {{41, 45, 48},
                                {43, 47, 50},
                                {40, 43, 47},
                                {45, 48, 52},
                                {41, 45, 48},
                                {43, 47, 50},
                                {48, 52, 55},
                                {48, 52, 55}}, // F G Em Am F G C C
                               {{45, 48, 52},
                                {41, 45, 48},
                                {48, 52, 55},
                                {43, 47, 50},
                                {45, 48, 52},
                                {41, 45, 48},
                                {43, 47, 50},
                                {48, 52, 55}}, // Am F C G Am F G C
                           },
                           7u};
    static const Style dinos{76.0f,
                             Waveform::Triangle,
                             Waveform::Sine,
                             Waveform::Sine,
                             0.06f,
                             0.2f,
                             0.13f,
                             24,
                             {
                                 {{50, 53, 57},
                                  {48, 52, 55},
                                  {50, 53, 57},
                                  {48, 52, 55},
                                  {46, 50, 53},
                                  {48, 52, 55},
                                  {50, 53, 57},
                                  {50, 53, 57}}, // Dm C Dm C Bb C Dm Dm
                                 {{43, 47, 50},
                                  {50, 53, 57},
                                  {43, 47, 50},
                                  {45, 48, 52},
                                  {46, 50, 53},
                                  {45, 48, 52},
                                  {43, 47, 50},
                                  {50, 53, 57}}, // G Dm G Am Bb Am G Dm
                                 {{46, 50, 53},
                                  {48, 52, 55},
                                  {45, 48, 52},
                                  {50, 53, 57},
                                  {46, 50, 53},
                                  {48, 52, 55},
                                  {43, 47, 50},
                                  {50, 53, 57}}, // Bb C Am Dm Bb C G Dm
                             },
                             11u};
    return park == GameType::Dinosaurs ? dinos : zoo;
}

// A small deterministic generator: the same park always gets the same tunes.
struct Lcg {
    std::uint32_t State;
    std::uint32_t Next() {
        State = State * 1664525u + 1013904223u;
        return State >> 8;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

engine::AudioClip ComposeLoop(const Style& style, const std::vector<std::array<int, 3>>& chords, int index,
                              const std::string& name) {
    const float beat = 60.0f / style.Bpm;
    const float bar = beat * 4.0f;
    const float length = bar * static_cast<float>(chords.size());
    const Envelope pad{0.6f, 0.4f, 0.8f, 0.9f};
    const Envelope pluck{0.01f, 0.25f, 0.35f, 0.3f};
    const Envelope bell{0.005f, 0.3f, 0.25f, 0.35f};
    std::vector<ScoreNote> notes;
    Lcg random{style.Seed * 97u + static_cast<std::uint32_t>(index) * 131u + 1u};
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const float at = bar * static_cast<float>(b);
        const auto& chord = chords[b];
        // A soft held chord, a little longer than its bar so bars flow into each other.
        for (int n : chord)
            notes.push_back({at, bar + 0.6f, Hz(n + 12), style.Pad, pad, style.PadGain});
        // The root below on the first and third beats.
        notes.push_back({at, beat * 1.8f, Hz(chord[0] - 12), style.Bass, pluck, style.BassGain});
        notes.push_back({at + beat * 2.0f, beat * 1.8f, Hz(chord[0] - 12 + (b % 2 ? 7 : 0)), style.Bass,
                         pluck, style.BassGain * 0.85f});
        // A light tune on the chord's tones: mostly eighths and quarters, with rests to breathe.
        float t = 0;
        while (t < 4.0f - 1e-3f) {
            const int kind = random.Below(8);
            const float len = kind < 4 ? 0.5f : (kind < 7 ? 1.0f : 1.5f);
            if (random.Below(5) != 0) {
                int tone = chord[static_cast<std::size_t>(random.Below(3))] + style.LeadOctave - 12;
                if (random.Below(4) == 0) tone += 2; // a passing step now and then
                notes.push_back(
                    {at + t * beat, len * beat * 0.95f, Hz(tone), style.Lead, bell, style.LeadGain});
            }
            t += len;
        }
    }
    return engine::AudioSynth::Score(name, length, notes, true, MusicData::SampleRate);
}

} // namespace

std::vector<engine::AudioClip> MusicData::Compose(GameType park) {
    const Style& style = StyleOf(park);
    std::vector<engine::AudioClip> loops;
    const std::string prefix = park == GameType::Dinosaurs ? "DinoMusic" : "ZooMusic";
    for (std::size_t i = 0; i < style.Loops.size(); ++i)
        loops.push_back(
            ComposeLoop(style, style.Loops[i], static_cast<int>(i), prefix + std::to_string(i + 1)));
    return loops;
}

const std::vector<engine::AudioClip>& MusicData::For(GameType park) {
    // Each park's loops are made the first time it is played, not before.
    if (park == GameType::Dinosaurs) {
        static const std::vector<engine::AudioClip> dinos = Compose(GameType::Dinosaurs);
        return dinos;
    }
    static const std::vector<engine::AudioClip> zoo = Compose(GameType::Default);
    return zoo;
}

} // namespace game
