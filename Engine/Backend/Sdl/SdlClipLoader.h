// Reads GIF clips with SDL_image: how many frames and how long each shows, and the frames
// themselves for drawing. Clips are decoded once per path and kept until their frames are released;
// works without SDL video.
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
  // Gives back the decoded frames of a clip nobody draws any more (the opening, once it has
  // played); its timing stays known, and the frames are decoded again if it is drawn again.
  static void ReleaseFrames(const Clip& clip);
  // Whether the frames are decoded and at hand (Info reads only the timing).
  static bool Decoded(const Clip& clip);
  // The first frame alone (ARGB8888, the caller frees it), decoded without the others when they
  // are not at hand yet: what the first present of a clip needs. Null when it cannot be read.
  static SDL_Surface* FirstFrame(const Clip& clip);
  static void ClearCache();
};

}  // namespace Engine
