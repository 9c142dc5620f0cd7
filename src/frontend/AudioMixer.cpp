/*
 * Adds one-shot clips and a looping piece of music into one mono block of samples per call. Play
 * copies a clip into a voice and works out how far that voice steps through it for an output
 * sample. Mix walks the voices and the music by such fractional steps, blending neighbouring
 * samples. It only marks finished voices; the next Play that starts a clip drops them.
 */
#include "frontend/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

void AudioMixer::Play(const engine::AudioClip& clip, float pitch, float volume) {
    // Written as !(x > 0) so that NaN is turned away along with zero and negative values.
    if (clip.IsEmpty() || !(pitch > 0) || !(volume > 0) || !std::isfinite(pitch)) return;
    std::erase_if(_voices, [](const Voice& v) { return v.Done; }); // freed here, never on the audio thread
    if (_voices.size() >= MaxVoices) _voices.erase(_voices.begin());
    Voice v;
    v.Samples = std::make_shared<const std::vector<float>>(clip.Samples());
    // Source samples per output sample: a 24000 Hz clip at pitch 1.5 into 48000 Hz gives 0.75.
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
            // Four samples at step 1.5 are read at 0, 1.5 and 3; position 4.5 ends the voice.
            if (v.Position > last) {
                v.Done = true;
                break;
            }
            const std::size_t k = static_cast<std::size_t>(v.Position);
            const float frac = static_cast<float>(v.Position - static_cast<double>(k));
            const float a = s[k];
            const float b = k + 1 < s.size() ? s[k + 1] : 0.0f;
            out[i] += (a + (b - a) * frac) * v.Volume;
            v.Position += v.Step;
        }
    }
    if (!_music.empty()) {
        // About 0.2 s from silence to full at 48 kHz.
        const float glide = 1.0f / (0.2f * static_cast<float>(std::max(_rate, 1)));
        for (int i = 0; i < frames; ++i) {
            if (_musicVolume < _musicTarget) _musicVolume = std::min(_musicTarget, _musicVolume + glide);
            if (_musicVolume > _musicTarget) _musicVolume = std::max(_musicTarget, _musicVolume - glide);
            const Loop& loop = _music[_musicLoop];
            const std::vector<float>& s = *loop.Samples;
            // The overshoot carries into the next loop, so the join keeps time. Nothing was
            // written for this output sample yet, hence --i.
            if (_musicPosition >= static_cast<double>(s.size())) {
                _musicPosition -= static_cast<double>(s.size());
                _musicLoop = (_musicLoop + 1) % _music.size();
                --i;
                continue;
            }
            if (_musicVolume > 0) {
                const std::size_t k = static_cast<std::size_t>(_musicPosition);
                const float frac = static_cast<float>(_musicPosition - static_cast<double>(k));
                const float a = s[k];
                // Past a loop's last sample the blend runs towards the first sample of the loop
                // that follows, leaving no gap.
                const float b =
                    k + 1 < s.size() ? s[k + 1] : _music[(_musicLoop + 1) % _music.size()].Samples->front();
                out[i] += (a + (b - a) * frac) * _musicVolume;
            }
            // Moves on even at zero volume, so muted music comes back further along.
            _musicPosition += static_cast<double>(loop.SampleRate) / std::max(_rate, 1);
        }
    }
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::vector<AudioMixer::Loop> AudioMixer::PrepareMusic(const std::vector<const engine::AudioClip*>& loops) {
    std::vector<Loop> out;
    for (const engine::AudioClip* clip : loops)
        if (clip && !clip->IsEmpty())
            out.push_back({std::make_shared<const std::vector<float>>(clip->Samples()), clip->SampleRate()});
    return out;
}

void AudioMixer::SetMusic(std::vector<Loop>& loops, float volume) {
    _music.swap(loops);
    _musicLoop = 0;
    _musicPosition = 0;
    _musicVolume = 0; // a new piece fades in
    SetMusicVolume(volume);
}

std::size_t AudioMixer::ActiveVoices() const {
    return static_cast<std::size_t>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.Done; }));
}

} // namespace frontend
