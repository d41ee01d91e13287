// Draws a frame into memory with SDL's software renderer and saves it as a PNG: the headless
// backend's screenshots. Needs no display and no SDL video.
#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "Engine/Assets.h"
#include "Engine/Backend.h"

namespace Engine {

class SdlRenderer;

class OffscreenRenderer {
 public:
  OffscreenRenderer(AssetStore& assets, int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Draws the list and the letterbox bars of a width x height window.
  void Render(const DrawList& list);
  // Decodes what one command needs ahead of its first draw (a game's draw preparer).
  void Prepare(const DrawCommand& cmd);
  // False with a logged reason when nothing could be written.
  bool SavePng(const std::string& file);
  bool RenderToPng(const DrawList& list, const std::string& file);
  // Tells how large its labels are drawn; null when the renderer could not be made.
  TextMeasure* Measure() const;
  // The pixels (ARGB8888), for tests; null when the renderer could not be made.
  SDL_Surface* Surface() const { return surface_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace Engine
