// What a backend does for the engine: turn a frame's draw list into pixels, play sounds, tell
// the length of clips, hold the text a player copies or pastes. The engine core never sees SDL; the SDL and headless
// backends implement this.
#pragma once
#include <string>

#include "Engine/Assets.h"
#include "Engine/DrawList.h"
#include "Engine/Math.h"
#include "Engine/Viewport.h"

namespace Engine {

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
  // The system's clipboard: text copied out of the game, and what a paste reads (empty when it
  // holds no text).
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;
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

}  // namespace Engine
