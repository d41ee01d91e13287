// libFuzzer target: any bytes as a GIF clip, opened, its frames decoded one after another onto
// the canvas, then the first again (a loop). A damaged file is refused, never a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Backend/Sdl/GifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::GifDecoder gif;
  std::string error;
  if (!gif.Open(std::vector<uint8_t>(data, data + size), error)) return 0;
  const int frames = std::min(gif.FrameCount(), 64);
  for (int i = 0; i < frames; ++i)
    if (!gif.Seek(i, error)) return 0;
  gif.Seek(0, error);
  return 0;
}
