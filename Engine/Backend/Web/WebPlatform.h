// The browser's frame loop around the SDL window (the page's canvas, see SdlPlatform): the
// browser drives it, one SdlPlatform::Tick per animation frame, so a hidden tab costs nothing
// and a frame at rest draws nothing. Sound starts at the first tap, the moment a browser lets a
// page play it. The page hears of the first frame and of a game that stopped (web/index.html).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Backend/Sdl/SdlPlatform.h"
#include "Engine/Game.h"

namespace Engine {

class WebPlatform {
 public:
  // False, with a one-line reason in Error(), when SDL cannot draw on the page's canvas.
  bool Open(const char* title = "Ring Fight") { return sdl_.Open(title); }
  const std::string& Error() const { return sdl_.Error(); }

  // Hands the frame loop to the browser and returns at once; the game and this platform must
  // live as long as the page. onFirstTap runs once, at the first press of a finger or button.
  void Start(Game& game, std::function<void()> onFirstTap);

  // Tells the page the game has stopped, and why (it shows that instead of a frozen canvas).
  static void ReportError(const std::string& message);

  // Milliseconds the ticks took (input, rule steps, drawing) since the last reset, by the page's clock.
  double AverageTickMs() const { return ticks_ > 0 ? tickTotalMs_ / ticks_ : 0; }
  double MaxTickMs() const { return tickMaxMs_; }
  int TickCount() const { return ticks_; }
  // The same for the ticks that drew a frame (a frame at rest is not drawn again).
  double AverageDrawnTickMs() const { return drawnTicks_ > 0 ? drawnTotalMs_ / drawnTicks_ : 0; }
  int DrawnTickCount() const { return drawnTicks_; }
  void ResetTickStats();
  const SdlPlatform& Sdl() const { return sdl_; }
  // The renderer in use ("opengles2" for WebGL, "software").
  std::string RendererName() const;

 private:
  static void TickThunk(void* self);
  void Tick();

  SdlPlatform sdl_;
  Game* game_ = nullptr;
  bool toldFirstFrame_ = false;
  bool stopped_ = false;
  double tickTotalMs_ = 0, tickMaxMs_ = 0, drawnTotalMs_ = 0;
  int ticks_ = 0, drawnTicks_ = 0;
};

}  // namespace Engine
