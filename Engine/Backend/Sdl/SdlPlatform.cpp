#include "Engine/Backend/Sdl/SdlPlatform.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Backend/Sdl/BareX11.h"
#include "Engine/Backend/Sdl/PictureCache.h"
#include "Engine/Backend/Sdl/SdlRenderer.h"
#include "Engine/Log.h"

namespace Engine {
namespace {

// Taken when the program is loaded, so start-up time includes everything before main's work.
const auto kProcessStart = std::chrono::steady_clock::now();

Key KeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_1:
    case SDLK_KP_1:
      return Key::Digit1;
    case SDLK_2:
    case SDLK_KP_2:
      return Key::Digit2;
    case SDLK_3:
    case SDLK_KP_3:
      return Key::Digit3;
    case SDLK_4:
    case SDLK_KP_4:
      return Key::Digit4;
    case SDLK_5:
    case SDLK_KP_5:
      return Key::Digit5;
    case SDLK_6:
    case SDLK_KP_6:
      return Key::Digit6;
    case SDLK_7:
    case SDLK_KP_7:
      return Key::Digit7;
    case SDLK_F11:
      return Key::F11;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    default:
      if (sym >= SDLK_a && sym <= SDLK_z) return LetterKey(static_cast<char>('A' + (sym - SDLK_a)));
      return Key::Other;
  }
}

// A game controller's button as the key it stands for; Other for the buttons the game leaves alone.
Key KeyOfControllerButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      return Key::Escape;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    default:
      return Key::Other;
  }
}

#ifndef __EMSCRIPTEN__
// The smallest window worth restoring, and how much of it must lie on a display.
constexpr int kMinWindow = 120;
constexpr int kMinOnScreen = 48;

// Places beyond this are on no screen there is: they are read as such, never as a number that overflows.
constexpr long long kFarPlace = 1 << 20;

// "x=..", "y=..", "width=..", "height=..", "fullscreen=0|1", one a line. Anything else is skipped.
// A number of any size is read (one too large to read counts as the largest); whether it suits the
// screen is the caller's to say.
bool ReadWindowFile(const std::string& file, long long& x, long long& y, long long& w, long long& h, bool& fullscreen) {
  std::ifstream in(file);
  if (!in) return false;
  int found = 0;
  std::string line;
  while (std::getline(in, line)) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    const std::string text = line.substr(eq + 1);
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || (*end && *end != '\r')) continue;  // not a whole number
    v = std::clamp(v, -kFarPlace, kFarPlace);                     // strtoll gives the largest for one beyond it
    const struct {
      const char* name;
      long long* value;
      int bit;
    } fields[] = {{"x", &x, 1}, {"y", &y, 2}, {"width", &w, 4}, {"height", &h, 8}};
    for (auto& f : fields) {
      if (key != f.name) continue;
      *f.value = v;
      found |= f.bit;
    }
    if (key == "fullscreen") fullscreen = v != 0;
  }
  return found == 15;
}

// The usable area of the display the rectangle's middle is on; of the first display when it is
// on none. False when no display tells its area.
bool ScreenOf(long long x, long long y, long long w, long long h, SDL_Rect& screen) {
  const long long cx = x + w / 2, cy = y + h / 2;
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(d, &b) == 0 && cx >= b.x && cx < b.x + b.w && cy >= b.y && cy < b.y + b.h)
      return SDL_GetDisplayUsableBounds(d, &screen) == 0 && screen.w > 0 && screen.h > 0;
  }
  return SDL_GetDisplayUsableBounds(0, &screen) == 0 && screen.w > 0 && screen.h > 0;
}

// The window put wholly on one display: the one that holds most of it (a monitor may be gone or
// smaller since), moved in from its edges and made no larger than its usable area. False when
// no display holds enough of it to say where it was meant to be.
bool PlaceOnOneDisplay(int& x, int& y, int& w, int& h) {
  int best = -1;
  long long bestArea = 0;
  for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(d, &b) != 0) continue;
    const long long ix = std::min<long long>(x + w, b.x + b.w) - std::max(x, b.x);
    const long long iy = std::min<long long>(y + h, b.y + b.h) - std::max(y, b.y);
    if (ix < kMinOnScreen || iy < kMinOnScreen || ix * iy <= bestArea) continue;
    best = d;
    bestArea = ix * iy;
  }
  SDL_Rect area;
  if (best < 0) return false;
  if (SDL_GetDisplayUsableBounds(best, &area) != 0 || area.w <= 0 || area.h <= 0) SDL_GetDisplayBounds(best, &area);
  w = std::min(w, area.w);
  h = std::min(h, area.h);
  x = std::clamp(x, area.x, area.x + area.w - w);
  y = std::clamp(y, area.y, area.y + area.h - h);
  return true;
}
#endif

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  SaveWindowState();
  *alive_ = false;
  for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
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
  // Optional: without controllers the game plays on keys and pointer. Those already plugged in
  // arrive as added devices with the first events.
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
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
#if defined(__GLIBC__)
  // Pictures are large buffers that come and go with scenes. A fixed threshold keeps each in a
  // mapping of its own, given back to the system when it is freed; glibc's moving threshold soon
  // puts them on the heap instead, where what a scene leaves behind stays resident.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // Without this SDL probes OpenGL first: slower start, far more memory and slower frames.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("cannot open a window (no display?): ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // Optional: without controllers the game plays on keys and pointer. Those already plugged in
  // arrive as added devices with the first events.
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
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
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  bool fullscreen = false;
  long long fx = 0, fy = 0, fw = 0, fh = 0;
  bool putRight = false;  // the file held a size the screen cannot take: it is written anew
  if (!windowFile_.empty() && ReadWindowFile(windowFile_, fx, fy, fw, fh, fullscreen)) {
    // A size beyond the screen (SDL refuses a window over 16384 wide) or below the smallest
    // window is brought within them; the place is the displays' to judge.
    SDL_Rect screen{0, 0, w, h};
    ScreenOf(fx, fy, fw, fh, screen);
    const long long cw = std::clamp<long long>(fw, kMinWindow, std::max(kMinWindow, screen.w));
    const long long ch = std::clamp<long long>(fh, kMinWindow, std::max(kMinWindow, screen.h));
    if (cw != fw || ch != fh) {
      Log::Info("the window's size in " + windowFile_ + " (" + std::to_string(fw) + "x" + std::to_string(fh) +
                ") does not suit the screen; it opens at " + std::to_string(cw) + "x" + std::to_string(ch) +
                " and the file is put right");
      putRight = true;
    }
    int sx = static_cast<int>(fx), sy = static_cast<int>(fy);
    int sw = static_cast<int>(cw), sh = static_cast<int>(ch);
    const int wasX = sx, wasY = sy;
    if (PlaceOnOneDisplay(sx, sy, sw, sh)) {
      if (sx != wasX || sy != wasY)
        Log::Info("the window's last place lies partly off the screen; it opens moved in to " + std::to_string(sx) +
                  "," + std::to_string(sy));
      x = sx, y = sy, w = sw, h = sh;
      windowState_ = {sx, sy, sw, sh, fullscreen, true};
    } else {
      Log::Info("the window's last place is on no display now; it opens in the middle");
      if (putRight) w = sw, h = sh;
      windowState_ = {0, 0, w, h, fullscreen, false};
    }
  }
  // The close button is a question for the game (SDL would otherwise turn it into a quit).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  window_ = SDL_CreateWindow(title, x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
  if (fullscreen) SetFullscreen(true);
  windowDirty_ = false;
  if (putRight) {
    windowDirty_ = true;
    SaveWindowState();
  }
  // The big pictures of the last start, already rasterised.
  pictures_ = std::make_unique<PictureCache>(PictureCache::DefaultFolder());
  return true;
}
#endif

#ifdef __EMSCRIPTEN__
// The page decides the canvas's size and place; full screen is the browser's own.
void SdlPlatform::SaveWindowState() {}
void SdlPlatform::SetFullscreen(bool) {}
bool SdlPlatform::Fullscreen() const { return false; }
void SdlPlatform::NoteWindowedGeometry() {}
#else
bool SdlPlatform::Fullscreen() const {
  return window_ && (coverFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void SdlPlatform::SetFullscreen(bool on) {
  if (!window_ || Fullscreen() == on) return;
  if (!on && coverFullscreen_) {
    coverFullscreen_ = false;
    if (windowState_.known) {
      SDL_SetWindowSize(window_, windowState_.w, windowState_.h);
      SDL_SetWindowPosition(window_, windowState_.x, windowState_.y);
    }
  } else if (on && OnBareX11(window_)) {
    // No window manager to make the window full screen: SDL would draw for the screen in the
    // window as it is. The window itself is made to cover the screen instead.
    NoteWindowedGeometry();
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) {
      Log::Warning(std::string("cannot go full screen: ") + SDL_GetError());
      return;
    }
    coverFullscreen_ = true;
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
  } else if (!on) {
    SDL_SetWindowFullscreen(window_, 0);
    // Back to the window as it was (some systems leave it at the screen's size).
    if (windowState_.known) {
      SDL_SetWindowSize(window_, windowState_.w, windowState_.h);
      SDL_SetWindowPosition(window_, windowState_.x, windowState_.y);
    }
  } else {
    NoteWindowedGeometry();  // what to come back to
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      Log::Warning(std::string("cannot go full screen: ") + SDL_GetError());
      return;
    }
  }
  windowState_.fullscreen = on;
  windowDirty_ = true;
  redraw_ = true;
}

void SdlPlatform::NoteWindowedGeometry() {
  if (!window_ || coverFullscreen_) return;
  Uint32 flags = SDL_GetWindowFlags(window_);
  // Full screen, minimised and maximised sizes are not the window the player made.
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
    return;
  WindowState now = windowState_;
  SDL_GetWindowPosition(window_, &now.x, &now.y);
  SDL_GetWindowSize(window_, &now.w, &now.h);
  now.known = true;
  if (now.x != windowState_.x || now.y != windowState_.y || now.w != windowState_.w || now.h != windowState_.h ||
      !windowState_.known) {
    windowState_ = now;
    windowDirty_ = true;
  }
}

void SdlPlatform::SaveWindowState() {
  if (windowFile_.empty() || !window_) return;
  NoteWindowedGeometry();
  if (!windowDirty_ || !windowState_.known) return;
  // Written whole beside the old one and then put in its place: a crash leaves one or the other.
  std::string temp = windowFile_ + ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << "x=" << windowState_.x << "\ny=" << windowState_.y << "\nwidth=" << windowState_.w
        << "\nheight=" << windowState_.h << "\nfullscreen=" << (windowState_.fullscreen ? 1 : 0) << "\n";
    if (!out.flush()) {
      Log::Warning("the window's size and place cannot be kept in " + windowFile_);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, windowFile_, ec);
  if (ec) {
    Log::Warning("the window's size and place cannot be kept in " + windowFile_ + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return;
  }
  windowDirty_ = false;
}
#endif

namespace {

// A folder of this user's own: made if missing (only they may enter it), and refused when it is a
// link or belongs to someone else (a shared folder like /var/tmp lets anyone make names in it).
bool OwnFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), ec);
  mkdir(folder.c_str(), 0700);
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string SdlPlatform::SavePath(std::string* notice) {
  if (notice) notice->clear();
  if (const char* env = std::getenv("RINGFIGHT_SAVE"); env && *env) return env;
  char* dir = SDL_GetPrefPath("RingFight", "RingFight");
  if (dir) {
    std::string path = std::string(dir) + "save.sqlite3";
    SDL_free(dir);
    return path;
  }
  const std::string why = SDL_GetError();
  const char* home = std::getenv("HOME");
  const bool noHome = !home || !*home;
  std::string path;
  // HOME unset (a launcher's bare environment): the home folder is still the user's own.
  if (noHome) {
    if (const passwd* user = getpwuid(geteuid()); user && user->pw_dir && *user->pw_dir) {
      const std::string folder = std::string(user->pw_dir) + "/.local/share/RingFight/RingFight";
      if (OwnFolder(folder)) path = folder + "/save.sqlite3";
    }
  }
  if (path.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string folder =
        std::string(tmp && *tmp ? tmp : "/var/tmp") + "/ringfight-" + std::to_string(static_cast<long>(geteuid()));
    if (OwnFolder(folder)) path = folder + "/save.sqlite3";
  }
  if (path.empty()) {
    std::error_code ec;
    path = (std::filesystem::current_path(ec) / "save.sqlite3").string();
  }
  Log::Warning("no per-user folder for the save (" + why + "); the save is " + path);
  if (notice)
    *notice = (noHome ? "找不到主文件夹（没有设置 HOME），存档放在：" : "主文件夹无法写入，存档放在：") + path;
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
    // A signal or the session ending: no one is there to answer a question.
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window, game);
      break;
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      Key key = KeyOf(e.key.keysym.sym);
#ifndef __EMSCRIPTEN__
      if (key == Key::F11) SetFullscreen(!Fullscreen());
#endif
      game.QueueKey(key);
      break;
    }
    // A controller plugged in (or there at the start) is opened; its buttons are keys.
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != e.cdevice.which) continue;
        SDL_GameControllerClose(*it);
        controllers_.erase(it);
        break;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (Key key = KeyOfControllerButton(e.cbutton.button); key != Key::Other) game.QueueKey(key);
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
    default:
      break;
  }
  return !game.Quitting();
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& e, Game& game) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      game.AskToQuit();
      break;
    // What was on screen may be gone: draw again even if nothing changed.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      redraw_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      redraw_ = true;
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    default:
      break;
  }
  if (e.event == SDL_WINDOWEVENT_MOVED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED) NoteWindowedGeometry();
  UpdatePause(game);
}

void SdlPlatform::UpdatePause(Game& game) {
#ifdef __EMSCRIPTEN__
  // A page that is not shown gets no animation frames: the browser pauses it already.
  (void)game;
#else
  bool pause = !focused_ || minimised_;
  if (pause == paused_) return;
  paused_ = pause;
  game.SetPaused(pause);
  if (pause) {
    SaveWindowState();
  } else {
    loop_.Restart();  // the time away is no backlog to catch up
    redraw_ = true;
  }
#endif
}

void SdlPlatform::FirstPress() {
  if (!firstPress_) return;
  auto handler = std::move(firstPress_);
  firstPress_ = nullptr;
  handler();
}

double SdlPlatform::RealSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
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
  SaveWindowState();
  return 0;
}

bool SdlPlatform::Tick(Game& game) {
  if (!renderer_) return false;
  game_ = &game;
  if (!draw_ || drawAssets_ != &game.Assets()) {
    draw_.reset();
    draw_ = std::make_unique<SdlRenderer>(renderer_, game.Assets());
    draw_->UsePictureCache(pictures_.get());
    drawAssets_ = &game.Assets();
    // Background loads decode the next scene's pictures into this renderer's textures.
    game.SetDrawPreparer([this, alive = alive_](const DrawCommand& cmd, bool shown) {
      if (*alive && draw_) draw_->Prepare(cmd, shown);
    });
    // ... within a share of each frame's time (the real time the work takes, whatever clock the
    // steps follow), so the loading screen asks for its tap as soon as they are ready.
    game.SetLoadBudget(kLoadBudgetSeconds, RealSeconds);
    // Frames with nothing to do are passed over, and the window sleeps through them.
    game.SetRestWhenIdle(true);
  }
  // Steps that slept through at rest come before the input that ended the sleep.
  if (!game.Paused()) loop_.TakeRestingSteps(game, Now());
  const uint64_t workedBefore = game.WorkedFrames();
  // The size first, so this turn's input and layout use the window as it is now.
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0 && ow > 0 && oh > 0) {
    if (ow != outputW_ || oh != outputH_) {
      redraw_ = true;
      game.Wake();
    }
    outputW_ = ow;
    outputH_ = oh;
    game.GetViewport().width = ow;
    game.GetViewport().height = oh;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    game.Wake();  // whatever it was may change what follows the window or the input
    if (!HandleEvent(e, game)) return false;
  }

  // Paused, the rules take no steps; the window is still drawn when it needs to be.
  int steps = game.Paused() ? 0 : loop_.Advance(game, Now());
  if (game.Quitting()) return false;
  // Frames passed over at rest changed nothing on screen.
  const bool worked = game.WorkedFrames() != workedBefore;
  if (((steps > 0 && worked) || redraw_) && outputW_ > 0 && outputH_ > 0) {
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
  // The first frame of a new scene: what the scene before drew is not drawn again soon (a world's
  // enemies, the select screen's pictures) and is given back; what it prepared for this one (a
  // loading screen prepares the fight) stays.
  if (const Scene* scene = &game.ActiveScene(); scene != presentedScene_ || scene->Index() != presentedSceneIndex_) {
    presentedScene_ = scene;
    presentedSceneIndex_ = scene->Index();
    draw_->SceneChanging(list_);
  }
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
  // Paused, nothing is due until the window comes back: sleep until an event.
  if (paused_) {
    SDL_WaitEvent(nullptr);
    return;
  }
  // SDL times its waits in whole milliseconds and may wake a little early: wait again then.
  for (;;) {
    double wait = loop_.UntilNextStep(Now());
    if (wait <= 0) return;
    // A scene loading behind the screen takes the time the loop would sleep (a slice at a time,
    // leaving a millisecond before the step): it is ready frames sooner. An event ends the wait.
    if (game_ && wait > 0.002 && game_->LoadWorkPending()) {
      if (SDL_PollEvent(nullptr)) return;
      const double now = RealSeconds();
      game_->WorkOnLoad(now + std::min(wait - 0.001, kLoadBudgetSeconds));
      continue;
    }
    // At rest nothing is due before the next timer (or input): sleep through the steps until it.
    if (game_ && game_->Resting()) wait = std::max(wait, std::min(game_->RestFor(), kLongestRest));
    // The event stays in the queue for the next tick.
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)))) return;
    if (game_ && game_->Resting()) return;
  }
}

}  // namespace Engine
