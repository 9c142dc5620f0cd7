#include "game/Audio/SfxData.h"

#include "engine/audio/AudioSynth.h"

namespace game {

namespace {
using engine::AudioClip;
using engine::AudioSynth;
using engine::Envelope;
using engine::Waveform;

// Notes of C major, in Hz.
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, A5 = 880.0f;
constexpr float C6 = 1046.5f, D6 = 1174.66f, E6 = 1318.51f, G6 = 1567.98f, C7 = 2093.0f;

constexpr Envelope Pluck{0.004f, 0.06f, 0.35f, 0.06f};
constexpr Envelope Bell{0.002f, 0.12f, 0.25f, 0.12f};
constexpr Envelope Soft{0.02f, 0.05f, 0.7f, 0.08f};

AudioClip Note(float f, float d, Waveform w = Waveform::Triangle, Envelope e = Pluck, float gain = 0.6f) {
    return AudioSynth::Tone("note", f, d, w, e, gain);
}
} // namespace

SfxData SfxData::Synthesize() {
    SfxData d;
    // A quick upward blip: something lifted.
    d.PickUp = AudioSynth::Sweep("PickUp", 440.0f, 880.0f, 0.12f, Waveform::Sine, Pluck, 0.6f);
    // Two rising notes: handed over, done.
    d.Give = AudioSynth::Sequence("Give", {Note(E5, 0.08f), Note(A5, 0.14f)});
    // Coin chime over a short sparkle.
    d.Buy = AudioSynth::Mix("Buy", {AudioSynth::Sequence("chime", {Note(E6, 0.07f, Waveform::Sine, Bell),
                                                                   Note(G6, 0.2f, Waveform::Sine, Bell)}),
                                    AudioSynth::Noise("sparkle", 0.05f, Pluck, 0.08f, 7)});
    // A low, soft falling buzz: not enough money.
    d.Warning =
        AudioSynth::Sequence("Warning",
                             {AudioSynth::Sweep("w1", 260.0f, 220.0f, 0.1f, Waveform::Square, Soft, 0.22f),
                              AudioSynth::Sweep("w2", 220.0f, 180.0f, 0.16f, Waveform::Square, Soft, 0.22f)},
                             0.03f);
    // A brush swoosh with a bright ring at the end.
    d.Clean = AudioSynth::Mix(
        "Clean", {AudioSynth::Noise("swoosh", 0.22f, Envelope{0.06f, 0.08f, 0.4f, 0.08f}, 0.25f, 3),
                  AudioSynth::Sequence("ring", {AudioClip("gap", std::vector<float>(6615, 0.0f)),
                                                Note(C7, 0.12f, Waveform::Sine, Bell, 0.35f)})});
    // A rising arpeggio: something new has appeared.
    d.RoomSpawn = AudioSynth::Sequence("RoomSpawn", {Note(C5, 0.07f), Note(E5, 0.07f), Note(G5, 0.07f),
                                                     Note(C6, 0.22f, Waveform::Triangle, Bell)});
    // Short bright coin ticks.
    d.TakeCash = AudioSynth::Sequence("TakeCash", {Note(C7, 0.035f, Waveform::Sine, Bell, 0.45f),
                                                   Note(G6, 0.05f, Waveform::Sine, Bell, 0.45f)});
    // A pop, then a major chord that rings out.
    d.Confetti = AudioSynth::Mix(
        "Confetti", {AudioSynth::Noise("pop", 0.08f, Envelope{0.001f, 0.03f, 0.2f, 0.04f}, 0.3f, 11),
                     AudioSynth::Sequence("fanfare", {Note(G5, 0.08f), Note(C6, 0.08f), Note(E6, 0.08f),
                                                      AudioSynth::Chord("chord", {C6, E6, G6}, 0.35f,
                                                                        Waveform::Triangle, Bell, 0.6f)})});
    // A bouncy little tune.
    d.Dance = AudioSynth::Sequence(
        "Dance",
        {Note(C6, 0.1f), Note(E6, 0.1f), Note(D6, 0.1f), Note(G6, 0.1f), Note(E6, 0.1f), Note(C6, 0.2f)},
        0.03f);
    // A second, higher pick-up blip, so quick series do not sound the same note every time.
    d.PickUp2 = AudioSynth::Sweep("PickUp2", 660.0f, 1320.0f, 0.1f, Waveform::Sine, Pluck, 0.55f);
    return d;
}

const SfxData& SfxData::Standard() {
    static const SfxData set = Synthesize();
    return set;
}

} // namespace game
