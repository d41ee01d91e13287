// The desktop window and its main loop: a resizable portrait window letterboxed around the
// 540x960 canvas, mouse and touch as the pointer, keys, and a measured, clamped frame time.
// Draws with the software renderer at the window's pixel size (faster here than GL; see DESIGN).
#pragma once
#include <cstdint>
#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "Engine/Game.h"

namespace Engine {

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False, with a one-line reason in Error(), when there is no display or SDL cannot start.
  bool Open(const char* title = "Ring Fight");
  const std::string& Error() const { return error_; }
  // $RINGFIGHT_SAVE if set, else save.sqlite3 in SDL's per-user folder for the game.
  static std::string SavePath();
  // Runs frames until the game or the player quits; maxFrames >= 0 stops after that many
  // presented frames. afterFirstPresent runs once, right after the first frame is on screen:
  // start-up work the first frame does not need (opening the audio device). Returns 0, or 1
  // when the window was never opened.
  int Run(Game& game, int maxFrames = -1, const std::function<void()>& afterFirstPresent = {});
  // Seconds from process start to the first frame on screen; negative before it.
  double FirstPresentSeconds() const { return firstPresent_; }
  // The steady clock (CLOCK_MONOTONIC) at the first present, in nanoseconds: comparable across processes.
  int64_t FirstPresentSteadyNanos() const { return firstPresentNanos_; }

  SDL_Window* Window() const { return window_; }

 private:
  bool HandleEvent(const SDL_Event& e, Game& game);  // false: quit
  Vec2 WindowToOutput(float x, float y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false;
  bool vsync_ = false;
  int outputW_ = 0, outputH_ = 0;
  double firstPresent_ = -1;
  int64_t firstPresentNanos_ = 0;
  std::string error_;
};

}  // namespace Engine
