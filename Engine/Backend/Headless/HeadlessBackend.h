// The headless backend: no window, a fixed frame time, scripted pointer input on objects found by
// name or path, and silent media that records what played. Tests and tools run the real scenes on
// it. An offscreen software render of the current frame to a PNG file comes from a library of its
// own (rf_headless_shots), as only it needs the SDL renderer.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Backend.h"
#include "Engine/FixedStepLoop.h"
#include "Engine/Game.h"

namespace Engine {

class HeadlessMedia final : public MediaBackend {
 public:
  struct Played {
    std::string path;
    uint64_t frame;
  };
  explicit HeadlessMedia(const Game* game = nullptr) : game_(game) {}
  void SetGame(const Game* game) { game_ = game; }
  void PlaySound(const Sound& sound) override;
  void PlayMusic(const Sound& music) override;
  void StopMusic(const Sound& music) override;
  void SetSoundsPaused(bool paused) override { soundsPaused = paused; }
  void SetVolumes(float effects, float music) override {
    effectsVolume = effects;
    musicVolume = music;
  }
  ClipInfo GetClipInfo(const Clip& clip) override;
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  std::string ClipboardText() override { return clipboard; }

  std::string clipboard;       // in memory: a test copies and pastes through it
  std::vector<Played> sounds;  // what played; nothing is recorded while paused
  bool soundsPaused = false;
  std::string music;                         // the tune asked for (path), empty for none; held while paused
  std::vector<std::string> tunes;            // every tune started, in order (the same tune asked again is no start)
  float effectsVolume = 1, musicVolume = 1;  // as last set
  std::vector<std::string> clips;
  size_t CountOf(std::string_view soundPath) const;

 private:
  const Game* game_;
};

class HeadlessRunner {
 public:
  // The window's rule step, so a run here plays as it does there.
  static constexpr float kDefaultFrameTime = FixedStepLoop::kStep;

  explicit HeadlessRunner(Game& game, float frameTime = kDefaultFrameTime);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  Game& GetGame() { return game_; }
  float FrameTime() const { return frameTime_; }
  void SetFrameTime(float seconds) { frameTime_ = seconds; }

  void Step(int frames = 1);
  void RunFor(double seconds);
  // Steps until pred() answers true; false when maxSeconds of game time pass first.
  bool RunUntil(const std::function<bool()>& pred, double maxSeconds = 30);

  // An object of the active or persistent scene by path ("Root/Child") or, failing that, by name.
  SceneObject* Find(std::string_view pathOrName) const;
  // Pointer input aimed at the centre of an object's drawn rectangle, routed at the next frame
  // exactly as a player's would be. Throw std::runtime_error when the object is not found.
  void Press(std::string_view pathOrName);
  void Release(std::string_view pathOrName);
  // Press and release in one frame, then steps that frame.
  void Click(std::string_view pathOrName);
  void ClickAt(Vec2 windowPosition);
  // A key going down, routed at the next frame as the window's would be; then steps that frame.
  void PressKey(Key key);

  // Renders what the current frame shows into a PNG file; false with a logged reason on failure.
  // One offscreen renderer serves every shot (its pictures and labels stay cached) until the
  // viewport changes size. Defined in rf_headless_shots.
  bool RenderToPng(const std::string& file);

 private:
  struct Shots;  // the offscreen renderer, made by the first shot (and freed by its own deleter)
  using ShotsPtr = std::unique_ptr<Shots, void (*)(Shots*)>;

  Vec2 CenterOf(std::string_view pathOrName) const;
  Game& game_;
  float frameTime_;
  ShotsPtr shots_{nullptr, nullptr};
};

}  // namespace Engine
