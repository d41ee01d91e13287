// The frame's draw list: what components add while a frame is drawn (pictures, solid boxes, text,
// clip frames, in window pixels) and what a backend turns into pixels.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Math.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };
enum class FillOrigin { Left, Right, Bottom, Top };

struct DrawCommand {
  enum class Kind { Picture, Solid, Text, ClipFrame };
  Kind kind = Kind::Picture;
  Rect rect;  // window pixels
  Picture picture;
  Clip clip;
  int clipFrame = 0;
  Color color;  // alpha already multiplied by the opacity groups above
  float fill = 1;
  FillOrigin fillOrigin = FillOrigin::Left;
  std::string text;
  float fontPixels = 0;
  // Above 0: the text is made larger than its label's own size (the player's text size) and may be
  // drawn smaller, down to this size, where its rectangle cannot hold it at fontPixels.
  float fitPixels = 0;
  TextAlign align = TextAlign::Center;
  bool flipX = false;
  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};
using DrawList = std::vector<DrawCommand>;

// Handed to each component of a shown object while the frame's draw list is built.
struct DrawContext {
  DrawList& out;
  Rect rect;            // the object's rectangle in window pixels
  float alpha;          // product of the opacity groups above
  float pixelsPerUnit;  // window pixels per unit of the object's space
  bool flipX;           // mirrored by a negative x scale
  // What a label shows for its text; null: the text itself.
  const std::function<const std::string&(const std::string&)>* translate = nullptr;
  float textScale = 1;  // how much larger than made the labels' texts are wanted
};

}  // namespace Engine
