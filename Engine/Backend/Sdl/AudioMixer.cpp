/*
 * Adds one tune and the active effect voices together as floats in 16-bit units, then clips and
 * rounds the sum to the device's samples. Mix cuts a request into blocks that fit the two buffers
 * the constructor sizes, and MixBlock does the work on each. A voice is free while its clip is
 * null: Play claims the first such voice, and MixBlock clears it again at the clip's end.
 */
#include "Engine/Backend/Sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixer::AudioMixer() : sum_(2 * kBlockFrames), tune_(2 * kBlockFrames) {}

bool AudioMixer::Play(const Clip* clip) {
  if (!clip || clip->Frames() == 0) return true;  // nothing to hear, nothing to hold a voice for
  for (Voice& v : voices_) {
    if (v.clip) continue;
    v = Voice{clip, 0};
    return true;
  }
  return false;
}

std::unique_ptr<MusicStream> AudioMixer::SetMusic(std::unique_ptr<MusicStream> music) {
  // The replaced tune leaves through the return value, so nothing is destroyed in here.
  std::swap(music_, music);
  return music;
}

void AudioMixer::SetPaused(bool paused) { paused_ = paused; }

void AudioMixer::SetVolumes(float effects, float music) {
  effects_ = std::clamp(effects, 0.0f, 1.0f);
  musicVolume_ = std::clamp(music, 0.0f, 1.0f);
}

void AudioMixer::Mix(int16_t* out, int frames) {
  while (frames > 0) {
    int n = std::min(frames, kBlockFrames);
    MixBlock(out, n);
    out += 2 * n;
    frames -= n;
  }
}

void AudioMixer::MixBlock(int16_t* out, int frames) {
  if (paused_) {
    std::fill(out, out + 2 * frames, int16_t{0});
    return;
  }
  float* sum = sum_.data();
  std::fill(sum, sum + 2 * frames, 0.0f);
  // The tune moves on at any volume, as it would play on a muted speaker.
  if (music_) {
    // The stream may give fewer frames than asked; the rest of the block keeps the zeros just
    // written.
    int got = music_->Read(tune_.data(), frames);
    const float gain = musicVolume_ * 32768.0f;
    for (int i = 0; i < 2 * got; ++i) sum[i] = tune_[i] * gain;
  }
  for (Voice& v : voices_) {
    if (!v.clip) continue;
    const Clip& c = *v.clip;
    // This cannot wrap below zero: Play takes no empty clip, and a voice at its end is cleared
    // below.
    const size_t left = c.Frames() - v.frame;
    const int n = static_cast<int>(std::min<size_t>(left, static_cast<size_t>(frames)));
    const int16_t* s = c.samples.data() + v.frame * static_cast<size_t>(c.channels);
    if (c.channels == 1) {
      for (int i = 0; i < n; ++i) {
        const float x = s[i] * effects_;
        sum[2 * i] += x;
        sum[2 * i + 1] += x;
      }
    } else {
      // With more than two channels the first two are heard and the others stepped over.
      const size_t stride = static_cast<size_t>(c.channels);
      for (int i = 0; i < n; ++i) {
        sum[2 * i] += s[i * stride] * effects_;
        sum[2 * i + 1] += s[i * stride + 1] * effects_;
      }
    }
    v.frame += static_cast<size_t>(n);
    if (v.frame >= c.Frames()) v = Voice{};
  }
  for (int i = 0; i < 2 * frames; ++i)
    out[i] = static_cast<int16_t>(std::lrint(std::clamp(sum[i], -32768.0f, 32767.0f)));
}

AudioMixer::State AudioMixer::GetState() const {
  State s;
  for (const Voice& v : voices_) s.voices += v.clip ? 1 : 0;
  s.music = music_ != nullptr;
  s.paused = paused_;
  s.effects = effects_;
  s.musicVolume = musicVolume_;
  return s;
}

}  // namespace Engine
