// Reads GIF clips: how many frames and how long each shows, and the frame on screen for drawing.
// A clip being drawn holds its file's bytes and one canvas with the frame it is at, decoded a
// frame at a time (GifDecoder), until it is released; works without SDL video.
#pragma once
#include <SDL2/SDL.h>

#include "Engine/Assets.h"
#include "Engine/Backend.h"

namespace Engine {

class SdlClipLoader {
 public:
  // Frames and per-frame seconds; an unreadable clip logs one warning and answers 1 frame of 1 s.
  static ClipInfo Info(const Clip& clip);
  // The clip's canvas showing frame `frame` (ARGB8888; owned by the loader and good until the
  // next call for this clip). The next frame is decoded over the one at hand, an earlier one
  // from the first frame on. Null, with one warning for the clip, when it cannot be read.
  static SDL_Surface* Frame(const Clip& clip, int frame);
  // Gives back what a clip nobody draws any more holds (the opening, once it has played); its
  // timing stays known, and it is read again if it is drawn again.
  static void ReleaseFrames(const Clip& clip);
  // Whether the clip is held open for drawing (Info reads only the timing).
  static bool Decoded(const Clip& clip);
  // The first frame alone (ARGB8888, the caller frees it), decoded without holding the clip open
  // when it is not already: what a clip prepared ahead of its scene needs. Null when it cannot be read.
  static SDL_Surface* FirstFrame(const Clip& clip);
  static void ClearCache();
};

}  // namespace Engine
