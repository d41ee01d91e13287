// Reads GIF clips with SDL_image: how many frames and how long each shows, and the frames
// themselves for drawing. Clips are decoded once per path and kept; works without SDL video.
#pragma once
#include <SDL2/SDL_image.h>

#include "Engine/Assets.h"
#include "Engine/Backend.h"

namespace Engine {

class SdlClipLoader {
 public:
  // Frames and per-frame seconds; an unreadable clip logs one warning and answers 1 frame of 1 s.
  static ClipInfo Info(const Clip& clip);
  // The decoded frames, or null when the clip cannot be read. Owned by the cache.
  static const IMG_Animation* Frames(const Clip& clip);
  static void ClearCache();
};

}  // namespace Engine
