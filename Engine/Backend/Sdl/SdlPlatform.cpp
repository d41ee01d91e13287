#include "Engine/Backend/Sdl/SdlPlatform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "Engine/Backend/Sdl/SdlRenderer.h"
#include "Engine/Log.h"

namespace Engine {
namespace {

// Taken when the program is loaded, so start-up time includes everything before main's work.
const auto kProcessStart = std::chrono::steady_clock::now();

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  *alive_ = false;
  draw_.reset();  // its textures go before the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

#ifdef __EMSCRIPTEN__
bool SdlPlatform::Open(const char* title) {
  if (window_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("cannot use the page's canvas: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // The page's canvas (id "canvas") is the window. Resizable: the page's CSS sizes it to the
  // screen, and SDL follows that size and the device pixel ratio.
  window_ =
      SDL_CreateWindow(title, 0, 0, static_cast<int>(Viewport::kCanvasWidth), static_cast<int>(Viewport::kCanvasHeight),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = std::string("cannot use the page's canvas: ") + SDL_GetError();
    return false;
  }
  // WebGL draws at the canvas's full pixel size, so text is as sharp as the phone's screen;
  // SDL's software path in a browser only reaches CSS pixels.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    Log::Warning(std::string("no WebGL (") + SDL_GetError() + "); drawing in software at CSS pixels");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    error_ = std::string("cannot draw on the page's canvas: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}
#else
bool SdlPlatform::Open(const char* title) {
  if (window_) return true;
  // Without this SDL probes OpenGL first: slower start, far more memory and slower frames.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("cannot open a window (no display?): ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // With no display SDL quietly falls back to its invisible drivers; a player would get a game
  // nobody can see. Only run on one when asked for by name (tests do).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    error_ = "cannot open a window: no display found (is DISPLAY set?)";
    return false;
  }
  if (SDL_GetNumVideoDisplays() < 1) {
    error_ = "cannot open a window: no display found";
    return false;
  }
  // 540x960 window pixels, or as large as fits a smaller screen, keeping the portrait shape.
  int w = static_cast<int>(Viewport::kCanvasWidth), h = static_cast<int>(Viewport::kCanvasHeight);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    float fit = std::min({1.0f, usable.w / Viewport::kCanvasWidth, usable.h / Viewport::kCanvasHeight});
    w = std::max(1, static_cast<int>(Viewport::kCanvasWidth * fit));
    h = std::max(1, static_cast<int>(Viewport::kCanvasHeight * fit));
  }
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}
#endif

std::string SdlPlatform::SavePath() {
  if (const char* env = std::getenv("RINGFIGHT_SAVE"); env && *env) return env;
  char* dir = SDL_GetPrefPath("RingFight", "RingFight");
  if (!dir) {
    Log::Warning(std::string("no per-user folder for the save (") + SDL_GetError() + "); using the current folder");
    return "save.sqlite3";
  }
  std::string path = std::string(dir) + "save.sqlite3";
  SDL_free(dir);
  return path;
}

TextMeasure* SdlPlatform::Measure() const { return draw_.get(); }

Vec2 SdlPlatform::WindowToOutput(float x, float y) const {
  // On a HiDPI window SDL reports the mouse in window points, but we draw in output pixels.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  float sx = ww > 0 ? static_cast<float>(outputW_) / ww : 1.0f;
  float sy = wh > 0 ? static_cast<float>(outputH_) / wh : 1.0f;
  return {x * sx, y * sy};
}

bool SdlPlatform::HandleEvent(const SDL_Event& e, Game& game) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return false;
        // What was on screen may be gone: draw again even if nothing changed.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: redraw_ = true; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
#ifndef __EMSCRIPTEN__
      // A page is left by the browser's own means; there the keys are only keys.
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) return false;
#endif
      if (!e.key.repeat) game.QueueKey();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also turns each touch into a mouse click; the finger events below already count it.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) FirstPress();
      game.QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Pressed : PointerPhase::Released,
                        WindowToOutput(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      if (e.type == SDL_FINGERDOWN) FirstPress();
      game.QueuePointer(e.type == SDL_FINGERDOWN ? PointerPhase::Pressed : PointerPhase::Released,
                        {e.tfinger.x * outputW_, e.tfinger.y * outputH_}, static_cast<int>(e.tfinger.fingerId));
      break;
    default: break;
  }
  return true;
}

void SdlPlatform::FirstPress() {
  if (!firstPress_) return;
  auto handler = std::move(firstPress_);
  firstPress_ = nullptr;
  handler();
}

double SdlPlatform::Now() const {
  if (clock_) return clock_();
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

int SdlPlatform::Run(Game& game, int maxFrames, const std::function<void()>& afterFirstPresent) {
  if (!renderer_) {
    if (error_.empty()) error_ = "the window is not open";
    return 1;
  }
  afterFirstPresent_ = afterFirstPresent;
  loop_.Restart();
  redraw_ = true;
  for (int frames = 0; maxFrames < 0 || frames < maxFrames;) {
    if (!Tick(game)) break;
    if (maxFrames >= 0 && ++frames >= maxFrames) break;
    WaitForNextTick();
  }
  return 0;
}

bool SdlPlatform::Tick(Game& game) {
  if (!renderer_) return false;
  if (!draw_ || drawAssets_ != &game.Assets()) {
    draw_.reset();
    draw_ = std::make_unique<SdlRenderer>(renderer_, game.Assets());
    drawAssets_ = &game.Assets();
    // Background loads decode the next scene's pictures into this renderer's textures.
    game.SetDrawPreparer([this, alive = alive_](const DrawCommand& cmd) {
      if (*alive && draw_) draw_->Prepare(cmd);
    });
  }
  // The size first, so this turn's input and layout use the window as it is now.
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0 && ow > 0 && oh > 0) {
    if (ow != outputW_ || oh != outputH_) redraw_ = true;
    outputW_ = ow;
    outputH_ = oh;
    game.GetViewport().width = ow;
    game.GetViewport().height = oh;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!HandleEvent(e, game)) return false;

  int steps = loop_.Advance(game, Now());
  if ((steps > 0 || redraw_) && outputW_ > 0 && outputH_ > 0) {
    // A frame is drawn only when its draw list differs from the one on screen: moves, texts,
    // pictures, opacities and clip frames all show there, and a frame at rest costs one list.
    game.BuildDrawList(list_);
    if (redraw_ || list_ != shown_) {
      Present(game);
      std::swap(list_, shown_);
      redraw_ = false;
    }
  }
  return true;
}

void SdlPlatform::Present(Game& game) {
  draw_->Render(list_);
  draw_->Letterbox(game.GetViewport());
  SDL_RenderPresent(renderer_);
  ++presented_;
  if (firstPresent_ < 0) {
    auto now = std::chrono::steady_clock::now();
    firstPresent_ = std::chrono::duration<double>(now - kProcessStart).count();
    firstPresentNanos_ = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    if (afterFirstPresent_) afterFirstPresent_();
  }
}

void SdlPlatform::WaitForNextTick() {
  // SDL times its waits in whole milliseconds and may wake a little early: wait again then.
  for (;;) {
    double wait = loop_.UntilNextStep(Now());
    if (wait <= 0) return;
    // The event stays in the queue for the next tick.
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)))) return;
  }
}

}  // namespace Engine
