/*
 * Keeps a list of playing voices and sums them into mono output blocks on request. Play appends a
 * voice that holds its own samples, and Mix moves it forward and marks it done at its end. The
 * next accepted Play removes finished voices.
 */
#include "frontend/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

void AudioMixer::Play(const engine::AudioClip& clip, float pitch, float volume) {
    // Written as !(x > 0) so that NaN is turned away as well. An empty clip would make size() - 1
    // wrap round in Mix.
    if (clip.IsEmpty() || !(pitch > 0) || !(volume > 0) || !std::isfinite(pitch)) return;
    std::erase_if(_voices, [](const Voice& v) { return v.Done; }); // freed here, never on the audio thread
    if (_voices.size() >= MaxVoices) _voices.erase(_voices.begin());
    Voice v;
    v.Samples = std::make_shared<const std::vector<float>>(clip.Samples());
    // Source samples per output sample: a 24000 Hz clip at pitch 1 into 48000 Hz steps by 0.5.
    v.Step = static_cast<double>(pitch) * clip.SampleRate() / std::max(_rate, 1);
    v.Volume = std::min(volume, 1.0f);
    _voices.push_back(std::move(v));
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : _voices) {
        if (v.Done) continue;
        const std::vector<float>& s = *v.Samples;
        const double last = static_cast<double>(s.size() - 1);
        for (int i = 0; i < frames; ++i) {
            if (v.Position > last) {
                v.Done = true;
                break;
            }
            const std::size_t k = static_cast<std::size_t>(v.Position);
            const float frac = static_cast<float>(v.Position - static_cast<double>(k));
            const float a = s[k];
            // The last sample has no successor and blends towards silence.
            const float b = k + 1 < s.size() ? s[k + 1] : 0.0f;
            out[i] += (a + (b - a) * frac) * v.Volume;
            v.Position += v.Step;
        }
    }
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::size_t AudioMixer::ActiveVoices() const {
    return static_cast<std::size_t>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.Done; }));
}

} // namespace frontend
