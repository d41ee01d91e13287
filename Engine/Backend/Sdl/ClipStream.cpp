/*
 * Hands out a decoded clip as floats from -1 to just under 1, going back to the first frame after
 * the last; an empty clip gives 0 frames.
 */
#include "Engine/Backend/Sdl/ClipStream.h"

namespace Engine {

int ClipStream::Read(float* stereo, int frames) {
  const size_t total = clip_.Frames();
  if (total == 0) return 0;
  const size_t channels = static_cast<size_t>(clip_.channels);
  constexpr float kScale = 1.0f / 32768;
  for (int i = 0; i < frames; ++i) {
    const int16_t* s = clip_.samples.data() + frame_ * channels;
    stereo[2 * i] = s[0] * kScale;
    stereo[2 * i + 1] = s[channels > 1 ? 1 : 0] * kScale;
    if (++frame_ == total) frame_ = 0;
  }
  return frames;
}

}  // namespace Engine
