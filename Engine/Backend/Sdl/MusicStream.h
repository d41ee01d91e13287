// A tune for the mixer to loop: stereo frames at the mixer's rate, without end (from its last
// sample it goes on with its first, no gap between them).
#pragma once

namespace Engine {

class MusicStream {
 public:
  virtual ~MusicStream() = default;
  // Fills `frames` interleaved stereo frames, samples from -1 to 1; answers how many it filled,
  // fewer only when the tune cannot go on (a file damaged halfway through).
  virtual int Read(float* stereo, int frames) = 0;
};

}  // namespace Engine
