// The desktop window and its main loop: a resizable portrait window letterboxed around the
// 540x960 canvas, mouse and touch as the pointer, keys and game controllers (their buttons as keys). The rules run in
// fixed steps that follow wall time (FixedStepLoop). After the steps of each turn of the loop the frame is drawn and
// presented only if it differs from the one on screen (or the window was exposed or resized);
// between turns the loop sleeps until an event arrives or the next step is due.
// Draws with the software renderer at the window's pixel size (faster here than GL; see DESIGN).
// On the desktop: the window's close button asks the game (which may put a question first), F11
// switches full screen, the window's size, place and full screen are kept in a small file for
// the next start, the game pauses while the window has no focus or is minimised, and the big SVG
// pictures come rasterised from the start before (PictureCache).
// The loop is a Tick (events, due steps, drawing) and a blocking wait between ticks, so a host
// that owns the main loop (a browser's animation frames) can call Tick alone. In the browser
// build the window is the page's canvas, drawn through WebGL at the device pixel ratio.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Backend.h"
#include "Engine/FixedStepLoop.h"
#include "Engine/Game.h"

namespace Engine {

class PictureCache;
class SdlRenderer;

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // False, with a one-line reason in Error(), when there is no display or SDL cannot start.
  bool Open(const char* title = "Ring Fight");
  // Where the window's size, place and full screen are kept between starts (call before Open;
  // without it nothing is kept). A file that is missing, unreadable or describes a place on no
  // display gives the default window.
  void RememberWindowIn(std::string file) { windowFile_ = std::move(file); }
  // Writes the window's state to that file now (it is also written when the focus goes, and at the end).
  void SaveWindowState();
  void SetFullscreen(bool on);
  bool Fullscreen() const;
  const std::string& Error() const { return error_; }
  // $RINGFIGHT_SAVE if set, else save.sqlite3 in SDL's per-user folder for the game. Without a
  // home folder to make that in (HOME unset, or not writable) the save goes to the same folder
  // under the home the system's user list gives, or else to "ringfight-<uid>" in $TMPDIR (or
  // /var/tmp), never to the current folder, so every start finds it; `notice` then says, for the
  // player, where it went (empty when the save is where it belongs).
  static std::string SavePath(std::string* notice = nullptr);
  // Runs the loop until the player quits; maxFrames >= 0 stops after that many ticks. The step
  // clock starts anew, so the first tick takes a step at once. afterFirstPresent runs once,
  // right after the first frame is on screen: start-up work the first frame does not need
  // (opening the audio device). Returns 0, or 1 when the window was never opened.
  int Run(Game& game, int maxFrames = -1, const std::function<void()>& afterFirstPresent = {});
  // One turn of the loop: the window's size, the queued events, the rule steps now due, then the
  // frame drawn and presented. False when the player quits (or the window is not open).
  bool Tick(Game& game);
  // Runs once, when the first finger or mouse button goes down (a browser lets a page start
  // its sound only then).
  void OnFirstPress(std::function<void()> handler) { firstPress_ = std::move(handler); }
  // The loop's wall clock in seconds; by default SDL's performance counter. The benchmarks run a
  // long session on a clock of their own that moves a step at a time, faster than real time.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // Blocks until an event arrives or the next rule step is due.
  void WaitForNextTick();
  const FixedStepLoop& Steps() const { return loop_; }
  // Frames put on screen: a tick whose frame is the same as the one shown presents nothing.
  int64_t PresentedFrames() const { return presented_; }
  // Seconds from process start to the first frame on screen; negative before it.
  double FirstPresentSeconds() const { return firstPresent_; }
  // The steady clock (CLOCK_MONOTONIC) at the first present, in nanoseconds: comparable across processes.
  int64_t FirstPresentSteadyNanos() const { return firstPresentNanos_; }

  // The time a background load may take in each turn of the loop: well inside a 60 Hz frame,
  // with room left for the frame's own steps and drawing.
  static constexpr double kLoadBudgetSeconds = 0.012;
  // The longest the loop sleeps at rest with no timer due: it looks again a few times a second.
  static constexpr double kLongestRest = 0.25;

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  // How large the window draws its labels (layout checks); null before the first Tick.
  TextMeasure* Measure() const;

 private:
  bool HandleEvent(const SDL_Event& e, Game& game);  // false: quit
  void HandleWindowEvent(const SDL_WindowEvent& e, Game& game);
  void UpdatePause(Game& game);
  void NoteWindowedGeometry();
  Vec2 WindowToOutput(float x, float y) const;
  void Present(Game& game);
  void FirstPress();
  double Now() const;
  static double RealSeconds();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoStarted_ = false;
  bool controllersStarted_ = false;
  std::vector<SDL_GameController*> controllers_;
  std::unique_ptr<PictureCache> pictures_;  // the desktop's rasterised pictures; before draw_, which uses it
  std::unique_ptr<SdlRenderer> draw_;
  const AssetStore* drawAssets_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the game's draw preparer asks it
  FixedStepLoop loop_;
  Game* game_ = nullptr;  // the one the last Tick ran, whose background load the waits go on with
  DrawList list_;         // this tick's frame
  DrawList shown_;        // the frame on screen
  bool redraw_ = true;
  int64_t presented_ = 0;
  std::function<void()> afterFirstPresent_;
  std::function<void()> firstPress_;
  std::function<double()> clock_;
  const Scene* presentedScene_ = nullptr;  // the scene of the last frame presented
  int presentedSceneIndex_ = -1;
  int outputW_ = 0, outputH_ = 0;
  double firstPresent_ = -1;
  int64_t firstPresentNanos_ = 0;
  std::string error_;
  std::string windowFile_;
  struct WindowState {
    int x = 0, y = 0, w = 0, h = 0;
    bool fullscreen = false;
    bool known = false;  // read from the file or seen on screen
  };
  WindowState windowState_;
#ifndef __EMSCRIPTEN__
  bool windowDirty_ = false;      // the page keeps no window size or place
  bool coverFullscreen_ = false;  // full screen as a window covering the screen (no window manager)
#endif
  bool focused_ = true;
  bool minimised_ = false;
  bool paused_ = false;  // what the loop last told the game
};

}  // namespace Engine
