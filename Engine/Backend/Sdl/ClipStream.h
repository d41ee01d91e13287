// A looping tune from a clip decoded whole (a WAV given as music): round and round its samples.
#pragma once
#include <cstddef>

#include "Engine/Backend/Sdl/AudioMixer.h"

namespace Engine {

class ClipStream final : public MusicStream {
 public:
  explicit ClipStream(AudioMixer::Clip clip) : clip_(std::move(clip)) {}
  int Read(float* stereo, int frames) override;
  // Goes on from that frame of the clip (counted round and round).
  void SeekTo(size_t frame) { frame_ = clip_.Frames() > 0 ? frame % clip_.Frames() : 0; }

 private:
  AudioMixer::Clip clip_;
  size_t frame_ = 0;  // the next frame to read
};

}  // namespace Engine
