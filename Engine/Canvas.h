// The 540x960 portrait canvas that panels are laid out on, and where the fight world sits on it:
// the world's origin at the canvas centre, 10 world units from its bottom to its top, y up.
#pragma once
#include "Engine/Math.h"

namespace Engine {

struct Canvas {
  static constexpr float kWidth = 540, kHeight = 960;
  static constexpr float kWorldUnitsHigh = 10;
  static constexpr float kPixelsPerUnit = kHeight / kWorldUnitsHigh;

  // A point of the fight world on the canvas.
  static Vec3 FromWorld(Vec3 world) {
    return {kWidth / 2 + world.x * kPixelsPerUnit, kHeight / 2 - world.y * kPixelsPerUnit, 0};
  }
};

}  // namespace Engine
