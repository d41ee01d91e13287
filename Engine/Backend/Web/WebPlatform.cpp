#include "Engine/Backend/Web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <exception>

#include "Engine/Backend/Sdl/SdlRenderer.h"
#include "Engine/Log.h"

namespace Engine {
namespace {

constexpr float kMaxFrameTime = 0.1f;  // a tab in the background, then back: not a time jump

// The page's hooks (web/index.html); each is optional.
// clang-format off
EM_JS(void, TellPageFirstFrame, (), { if (Module["onFirstFrame"]) Module["onFirstFrame"](); });
EM_JS(void, TellPageError, (const char* message), {
  if (Module["onGameError"]) Module["onGameError"](UTF8ToString(message));
});
// clang-format on

}  // namespace

WebPlatform::WebPlatform() = default;

WebPlatform::~WebPlatform() {
  draw_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool WebPlatform::Open(const char* title) {
  if (window_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("cannot use the page's canvas: ") + SDL_GetError();
    return false;
  }
  // Resizable: the page's CSS sizes the canvas and SDL follows it (and the pixel ratio).
  window_ = SDL_CreateWindow(title, 0, 0, static_cast<int>(Viewport::kCanvasWidth),
                             static_cast<int>(Viewport::kCanvasHeight), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error_ = std::string("cannot use the page's canvas: ") + SDL_GetError();
    return false;
  }
  // WebGL draws at the backing store's full size; SDL's software path only at CSS pixels.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    Log::Warning(std::string("no WebGL (") + SDL_GetError() + "); drawing in software at CSS pixels");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    error_ = std::string("cannot draw on the page's canvas: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
  return true;
}

void WebPlatform::Start(Game& game, std::function<void()> onFirstTap) {
  game_ = &game;
  onFirstTap_ = std::move(onFirstTap);
  draw_ = std::make_unique<SdlRenderer>(renderer_, game.Assets());
  // 0 frames a second: the browser's animation frames set the pace.
  emscripten_set_main_loop_arg(&WebPlatform::TickThunk, this, 0, 0);
}

void WebPlatform::ReportError(const std::string& message) {
  TellPageError(message.c_str());
}

void WebPlatform::TickThunk(void* self) { static_cast<WebPlatform*>(self)->Tick(); }

void WebPlatform::ResetTickStats() {
  tickTotalMs_ = tickMaxMs_ = 0;
  ticks_ = 0;
}

Vec2 WebPlatform::WindowToOutput(float x, float y) const {
  // SDL reports the mouse in CSS pixels of the canvas; drawing is in its backing store's pixels.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  float sx = ww > 0 ? static_cast<float>(outputW_) / ww : 1.0f;
  float sy = wh > 0 ? static_cast<float>(outputH_) / wh : 1.0f;
  return {x * sx, y * sy};
}

void WebPlatform::Pressed() {
  if (tapped_) return;
  tapped_ = true;
  if (onFirstTap_) onFirstTap_();
}

void WebPlatform::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat) game_->QueueKey();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL turns each touch into a mouse click as well; the finger events already count it.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) Pressed();
      game_->QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Pressed : PointerPhase::Released,
                          WindowToOutput(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      if (e.type == SDL_FINGERDOWN) Pressed();
      game_->QueuePointer(e.type == SDL_FINGERDOWN ? PointerPhase::Pressed : PointerPhase::Released,
                          {e.tfinger.x * outputW_, e.tfinger.y * outputH_}, static_cast<int>(e.tfinger.fingerId));
      break;
    default: break;
  }
}

void WebPlatform::Tick() {
  if (stopped_) return;
  const double start = emscripten_get_now();
  try {
    // The size first, so this frame's input and layout use the canvas as it is now.
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0 && ow > 0 && oh > 0) {
      outputW_ = ow;
      outputH_ = oh;
      game_->GetViewport().width = ow;
      game_->GetViewport().height = oh;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);

    float dt = lastTickMs_ < 0 ? 0.0f : static_cast<float>((start - lastTickMs_) / 1000.0);
    lastTickMs_ = start;
    game_->Frame(std::clamp(dt, 0.0f, kMaxFrameTime));

    if (outputW_ > 0 && outputH_ > 0) {
      game_->BuildDrawList(list_);
      draw_->Render(list_);
      draw_->Letterbox(game_->GetViewport());
      SDL_RenderPresent(renderer_);
      if (!presented_) {
        presented_ = true;
        TellPageFirstFrame();
      }
    }
  } catch (const std::exception& error) {
    // Nothing above may take the page down silently: stop the loop and say why.
    stopped_ = true;
    emscripten_cancel_main_loop();
    Log::Error(error.what());
    ReportError(error.what());
    return;
  }
  const double spent = emscripten_get_now() - start;
  tickTotalMs_ += spent;
  tickMaxMs_ = std::max(tickMaxMs_, spent);
  ++ticks_;
}

}  // namespace Engine
