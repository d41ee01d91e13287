// SVG pictures rasterised by SDL_image at the size that covers a rectangle, and large ones in
// horizontal bands that can be drawn on separate threads: SDL_image's rasteriser runs on one core
// and a full 540x960 screen takes it about 15 ms, most of a first frame.
// A band is the same drawing with its root viewBox narrowed to those rows, so it is only made for
// drawings whose look does not depend on the viewport's height (see Root::bandable).
#pragma once
#include <SDL2/SDL.h>

#include <string>
#include <string_view>

namespace Engine::Svg {

constexpr int kMaxSide = 8192;  // a surface side beyond this is a layout bug, not something to allocate

// The size attributes of the root <svg> element, read the way SDL_image's parser reads them.
struct Root {
  bool sized = false;  // the drawing's size is known without parsing the rest
  float width = 0, height = 0;  // the drawing's size in pixels at scale 1
  float viewX = 0, viewY = 0, viewW = 0, viewH = 0;
  size_t contentStart = 0;  // just past the root's start tag
  // Rows can be rasterised on their own: plain pixel sizes, a viewBox of the drawing's shape, no
  // percentages outside gradients, no user-space gradients, styles or nested <svg>.
  bool bandable = false;
};
Root ReadRoot(std::string_view svg);

// How to rasterise a drawing so it covers a w x h rectangle: SDL_image keeps the drawing's shape
// inside the box it is given, so a box of another shape is grown and the result resampled once.
struct Plan {
  int boxW = 0, boxH = 0;  // the box to hand SDL_image
  int outW = 0, outH = 0;  // the surface it will make
  float scale = 0;         // drawing pixels to surface pixels
};
// False when the root does not tell the drawing's size.
bool PlanCover(const Root& root, int w, int h, Plan& plan);

// SDL_image's rasterisation of the whole drawing in a w x h box (RGBA32), or null with SDL's
// error set (also for text that parses to no drawing).
SDL_Surface* Raster(const std::string& svg, int w, int h);

// Rasterises rows [row0, row1) of the planned surface into the same rows of `out` (ARGB8888,
// plan.outW x plan.outH). Thread-safe for distinct rows. False (out untouched or partly written)
// when SDL_image fails or its band does not line up with the plan; the caller rasterises whole.
bool RasterRows(const std::string& svg, const Root& root, const Plan& plan, int row0, int row1, SDL_Surface* out);

}  // namespace Engine::Svg
