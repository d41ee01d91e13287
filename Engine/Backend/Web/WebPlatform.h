// The browser's window and frame loop. The page's canvas (id "canvas") is the window: the page
// sizes it to the screen in CSS pixels and SDL gives it a backing store of that size times the
// device pixel ratio, so pictures and text are drawn at the phone's own pixels (through WebGL;
// the software renderer is the fallback). The portrait canvas is letterboxed inside it as on
// the desktop. Touch and the mouse are the pointer. The browser drives the loop: one tick per
// animation frame, so a hidden tab costs nothing. Sound starts at the first tap, which is when
// a browser lets a page play it.
#pragma once
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "Engine/Game.h"

namespace Engine {

class SdlRenderer;

class WebPlatform {
 public:
  WebPlatform();
  ~WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // False, with a one-line reason in Error(), when SDL cannot draw on the page's canvas.
  bool Open(const char* title = "Ring Fight");
  const std::string& Error() const { return error_; }

  // Hands the frame loop to the browser and returns at once; the game and this platform must
  // live as long as the page. onFirstTap runs once, at the first press of a finger or button.
  void Start(Game& game, std::function<void()> onFirstTap);

  // Tells the page the game has stopped, and why (the page shows it instead of a frozen canvas).
  static void ReportError(const std::string& message);

  // Milliseconds the last frames' ticks took (input, rules, drawing), as the page's clock measures.
  double AverageTickMs() const { return ticks_ > 0 ? tickTotalMs_ / ticks_ : 0; }
  double MaxTickMs() const { return tickMaxMs_; }
  int TickCount() const { return ticks_; }
  void ResetTickStats();
  // The renderer in use ("opengles2" for WebGL, "software").
  const std::string& RendererName() const { return rendererName_; }
  // Output pixels of the canvas's backing store.
  int OutputWidth() const { return outputW_; }
  int OutputHeight() const { return outputH_; }

 private:
  static void TickThunk(void* self);
  void Tick();
  void HandleEvent(const SDL_Event& e);
  void Pressed();
  Vec2 WindowToOutput(float x, float y) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> draw_;
  Game* game_ = nullptr;
  DrawList list_;
  std::function<void()> onFirstTap_;
  bool tapped_ = false;
  bool presented_ = false;
  bool stopped_ = false;
  double lastTickMs_ = -1;
  int outputW_ = 0, outputH_ = 0;
  double tickTotalMs_ = 0, tickMaxMs_ = 0;
  int ticks_ = 0;
  std::string rendererName_;
  std::string error_;
};

}  // namespace Engine
