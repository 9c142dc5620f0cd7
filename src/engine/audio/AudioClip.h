/*
 * Keeps a sound's samples together with the rate they were made for, since length in seconds
 * follows only from both.
 */
#pragma once

#include <string>
#include <vector>

namespace engine {

/// A named mono sound in memory: float samples from -1 to 1.
class AudioClip {
public:
    static constexpr int DefaultSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = DefaultSampleRate)
        : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate) {}

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }
    int SampleRate() const { return _sampleRate; }
    // 22050 samples at 44100 per second last 0.5 seconds. The rate must be above 0; an empty clip
    // then lasts 0.
    float Duration() const { return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate); }
    bool IsEmpty() const { return _samples.empty(); }

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate = DefaultSampleRate;
};

} // namespace engine
