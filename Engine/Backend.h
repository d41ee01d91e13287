// What a backend does for the engine: turn a frame's draw list into pixels, play sounds, tell
// the length of clips. The engine core never sees SDL; the SDL and headless backends implement this.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Canvas.h"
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
};

struct ClipInfo {
  int frames = 1;
  std::vector<float> frameSeconds;  // one entry a frame
  bool readable = true;             // false: the file could not be decoded (shown as one blank frame)
  float Duration() const {
    float d = 0;
    for (float f : frameSeconds) d += f;
    return d;
  }
};

class MediaBackend {
 public:
  virtual ~MediaBackend() = default;
  virtual void PlaySound(const Sound& sound) = 0;
  // The background music: one tune at a time, looping. Asking for the tune that already plays keeps
  // it going; another tune replaces it.
  virtual void PlayMusic(const Sound& music) = 0;
  // Stops the music only if it is this tune, so a scene on its way out cannot silence the next one's.
  virtual void StopMusic(const Sound& music) = 0;
  // While paused, what plays is held and new sounds are dropped (a full-screen ad plays); the music
  // asked for meanwhile starts when the pause ends.
  virtual void SetSoundsPaused(bool paused) = 0;
  // Loudness of the effects and of the background music, from 0 (silent) to 1 (as recorded).
  virtual void SetVolumes(float effects, float music) = 0;
  virtual ClipInfo GetClipInfo(const Clip& clip) = 0;
};

// How large a backend draws the text of a text command, in window pixels: the box its label
// covers once wrapped to the rectangle's width as the backend wraps it. Layout checks ask it
// whether a label's text fits its rectangle; the game itself never needs it.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // {0, 0} for a command that draws no text (empty, no font).
  virtual Vec2 MeasureText(const DrawCommand& text) = 0;
};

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
