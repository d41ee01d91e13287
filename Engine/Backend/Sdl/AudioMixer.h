// The game's sound summed into the audio device's buffer: a fixed set of effect voices and one
// looping tune, each group at its own volume, mixed to 16-bit interleaved stereo and clipped.
// A plain object: its owner locks the audio device around each call, and the device's callback
// runs Mix under that same lock, so nothing here allocates, reads a file or waits.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Backend/Sdl/MusicStream.h"

namespace Engine {

class AudioMixer {
 public:
  // As many effects at once as there were mixer channels at most; one more is dropped.
  static constexpr int kVoices = 64;
  // Frames mixed at a time; Mix takes any count and works through it in blocks.
  static constexpr int kBlockFrames = 1024;

  // A sound decoded once: 16-bit samples at the mixer's rate, mono or interleaved stereo.
  struct Clip {
    int channels = 1;
    std::vector<int16_t> samples;
    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  };
  struct State {
    int voices = 0;      // effects playing (or held by the pause)
    bool music = false;  // a tune on the stream
    bool paused = false;
    float effects = 1, musicVolume = 1;
  };

  // Sample rates a sound file may have; beyond them the header is damaged (and SDL's converter
  // would take the number as it is).
  static bool PlayableRate(int64_t rate) { return rate >= 1000 && rate <= 384000; }

  AudioMixer();

  // Starts the clip on a free voice, from its first sample; false when every voice is busy. The
  // clip must outlive the voice (the owner keeps its clips until the device is closed).
  bool Play(const Clip* clip);
  // The looping tune, or none; hands back the one it replaces, for the owner to free once the
  // device is unlocked.
  std::unique_ptr<MusicStream> SetMusic(std::unique_ptr<MusicStream> music);
  // Paused, everything holds where it is and Mix gives silence; resumed, it goes on from there.
  void SetPaused(bool paused);
  // From 0 (silent) to 1 (as recorded); outside that range, clamped. Applies from the next block.
  void SetVolumes(float effects, float music);
  // Writes `frames` interleaved stereo frames: the tune and every voice summed, clipped to 16 bits.
  // A voice that reaches the end of its clip is free again.
  void Mix(int16_t* out, int frames);
  State GetState() const;

 private:
  struct Voice {
    const Clip* clip = nullptr;
    size_t frame = 0;  // the next frame to play
  };
  void MixBlock(int16_t* out, int frames);

  std::array<Voice, kVoices> voices_{};
  std::unique_ptr<MusicStream> music_;
  std::vector<float> sum_;   // one block of stereo frames, in 16-bit units
  std::vector<float> tune_;  // one block of the tune as read
  bool paused_ = false;
  float effects_ = 1, musicVolume_ = 1;
};

}  // namespace Engine
