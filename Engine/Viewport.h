// The window (or offscreen frame) in pixels and the canvas letterboxed in it.
#pragma once
#include "Engine/Canvas.h"
#include "Engine/Math.h"

namespace Engine {

// The window (or offscreen frame) in pixels, and how the 540x960 portrait canvas is letterboxed in it.
struct Viewport {
  static constexpr float kCanvasWidth = Canvas::kWidth, kCanvasHeight = Canvas::kHeight;
  static constexpr float kWorldUnitsHigh = Canvas::kWorldUnitsHigh;
  int width = 540, height = 960;

  float Scale() const;
  Vec2 Offset() const;
  // A point of a space in window pixels.
  Vec2 ToWindow(bool canvasSpace, Vec3 p) const;
  // Window pixels per unit of that space.
  float PixelsPerUnit(bool canvasSpace) const;
};

}  // namespace Engine
