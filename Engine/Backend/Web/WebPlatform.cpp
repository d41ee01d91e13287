#include "Engine/Backend/Web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <exception>

#include "Engine/Log.h"

namespace Engine {
namespace {

// The page's hooks (web/index.html); each is optional.
// clang-format off
EM_JS(void, TellPageFirstFrame, (), { if (Module["onFirstFrame"]) Module["onFirstFrame"](); });
EM_JS(void, TellPageError, (const char* message), {
  if (Module["onGameError"]) Module["onGameError"](UTF8ToString(message));
});
// clang-format on

}  // namespace

void WebPlatform::Start(Game& game, std::function<void()> onFirstTap) {
  game_ = &game;
  sdl_.OnFirstPress(std::move(onFirstTap));
  // 0 frames a second: the browser's animation frames set the pace; the rules still step at
  // their fixed rate inside each tick.
  emscripten_set_main_loop_arg(&WebPlatform::TickThunk, this, 0, 0);
}

void WebPlatform::ReportError(const std::string& message) { TellPageError(message.c_str()); }

std::string WebPlatform::RendererName() const {
  SDL_RendererInfo info;
  SDL_Renderer* renderer = sdl_.Window() ? SDL_GetRenderer(sdl_.Window()) : nullptr;
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name) return info.name;
  return {};
}

void WebPlatform::TickThunk(void* self) { static_cast<WebPlatform*>(self)->Tick(); }

void WebPlatform::ResetTickStats() {
  tickTotalMs_ = tickMaxMs_ = drawnTotalMs_ = 0;
  ticks_ = drawnTicks_ = 0;
}

void WebPlatform::Tick() {
  if (stopped_) return;
  const double start = emscripten_get_now();
  const int64_t presentedBefore = sdl_.PresentedFrames();
  try {
    sdl_.Tick(*game_);  // never asks to quit in the browser: a page is left by the browser's means
  } catch (const std::exception& error) {
    // Nothing may take the page down silently: stop the loop and say why.
    stopped_ = true;
    emscripten_cancel_main_loop();
    Log::Error(error.what());
    ReportError(error.what());
    return;
  }
  if (!toldFirstFrame_ && sdl_.PresentedFrames() > 0) {
    toldFirstFrame_ = true;
    TellPageFirstFrame();
  }
  const double spent = emscripten_get_now() - start;
  tickTotalMs_ += spent;
  tickMaxMs_ = std::max(tickMaxMs_, spent);
  ++ticks_;
  if (sdl_.PresentedFrames() > presentedBefore) {
    drawnTotalMs_ += spent;
    ++drawnTicks_;
  }
}

}  // namespace Engine
