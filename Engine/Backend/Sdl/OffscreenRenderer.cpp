/*
 * Draws a DrawList through an SdlRenderer into a surface in memory and writes that surface out as
 * a PNG. The constructor builds the surface, the SDL renderer and the SdlRenderer in that order,
 * each resting on the one before, and stops at the first that fails. So renderer_ is set only when
 * all three exist, and Prepare, Render and SavePng test it alone. SavePng writes whatever the
 * surface holds at that moment, so Render comes first.
 */
#include "Engine/Backend/Sdl/OffscreenRenderer.h"

#include <SDL2/SDL_image.h>

#include "Engine/Backend/Sdl/SdlRenderer.h"
#include "Engine/Log.h"

namespace Engine {

OffscreenRenderer::OffscreenRenderer(AssetStore& assets, int width, int height) : width_(width), height_(height) {
  // Checked before SDL allocates: at 4 bytes a pixel, 16384 x 16384 is already 1 GiB.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::Error("offscreen frame of " + std::to_string(width) + "x" + std::to_string(height) + " pixels refused");
    return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Error(std::string("offscreen frame cannot be allocated: ") + SDL_GetError());
    return;
  }
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    Log::Error(std::string("software renderer cannot start: ") + SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdl_, assets);
}

OffscreenRenderer::~OffscreenRenderer() {
  renderer_.reset();  // its textures belong to the SDL renderer
  if (sdl_) SDL_DestroyRenderer(sdl_);
  // The software renderer draws into this surface, so it goes last.
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Prepare(const DrawCommand& cmd) {
  if (renderer_) renderer_->Prepare(cmd);
}

void OffscreenRenderer::Render(const DrawList& list) {
  if (!renderer_) return;
  renderer_->Render(list);
  Viewport vp;
  vp.width = width_;
  vp.height = height_;
  renderer_->Letterbox(vp);
  SDL_RenderFlush(sdl_);  // SDL queues draw calls; make them land in the surface now
}

bool OffscreenRenderer::SavePng(const std::string& file) {
  if (!renderer_) {
    Log::Error("no PNG written to \"" + file + "\": the offscreen renderer did not start");
    return false;
  }
  if (IMG_SavePNG(surface_, file.c_str()) != 0) {
    Log::Error("PNG \"" + file + "\" cannot be written: " + IMG_GetError());
    return false;
  }
  return true;
}

bool OffscreenRenderer::RenderToPng(const DrawList& list, const std::string& file) {
  Render(list);
  return SavePng(file);
}

TextMeasure* OffscreenRenderer::Measure() const { return renderer_.get(); }

}  // namespace Engine
