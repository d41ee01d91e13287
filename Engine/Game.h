// Game: the frame loop and what lives across scenes: the scene builders by index, the current
// scene and the scene of survivors, input routing, time, and the services (assets, save store,
// random numbers, media).
// A frame, always in this order: 1 input (and queued service events), 2 start and per-frame
// callbacks in creation order, 3 sequences, 4 scene changes and freeing of destroyed objects
// (then the save store commits the frame's writes), 5 drawing (by the backend).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Engine/Assets.h"
#include "Engine/Callbacks.h"
#include "Engine/DrawList.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Keys.h"
#include "Engine/Random.h"
#include "Engine/Scene.h"
#include "Engine/Viewport.h"

namespace Engine {

class MediaBackend;
class RewardedVideoService;

using SceneBuilder = std::function<void(Scene&)>;

// How far a staged build has come, 0 to 1; the builder moves it on as it goes.
struct SceneBuildProgress {
  float built = 0;
};
// A scene built over several frames by a background load: the builder builds a part, moves
// progress.built on and waits (co_await NextFrame{}, or WaitUntil{...}) before the next part.
// Scene and progress outlive the sequence. A load at once runs it to its end in one go.
using StagedSceneBuilder = std::function<Sequence(Scene&, SceneBuildProgress&)>;

// A background scene load: progress 0 to 0.9 while loading, holds at 0.9 while activation is
// held back, done (1) once the new scene is active. The scene is built over several frames
// (one part of a staged builder a frame), then its pictures and labels are decoded a few a
// frame when the backend draws; creation callbacks wait for the activation.
class SceneLoadOperation {
 public:
  SceneLoadOperation() = default;
  ~SceneLoadOperation();
  SceneLoadOperation(const SceneLoadOperation&) = delete;
  SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool activationAllowed = true;

 private:
  friend class Game;
  enum class Stage { Asked, Building, Preparing, Ready };
  void Abandon();
  int index_ = 0;
  Stage stage_ = Stage::Asked;
  float progress_ = 0;
  bool done_ = false;
  SceneBuildProgress built_;
  std::unique_ptr<Scene> staged_;
  Sequence::Handle build_;  // the staged builder while it runs
  DrawList toPrepare_;
  std::vector<bool> toPrepareShown_;  // each command's object is shown when the scene starts
  size_t prepared_ = 0;
};

enum class PointerPhase { Pressed, Released };

class Game {
 public:
  Game(AssetStore& assets, KeyValueStore& store, MediaBackend& media);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The one T of this game, made on first use (from the game when T takes it) and kept until the
  // game ends: what the game code keeps across its scenes (the save keys and the hand-over from
  // one scene to the next, the settings, the ad manager), each game its own.
  template <class T>
  T& State();
  // The game made last on this thread and still alive, or null. Only for callers outside any game (tools and
  // tests that speak through the class-wide forms the save keys and the ad manager keep); the
  // game's own code is handed its game and never asks.
  static Game* Newest();

  AssetStore& Assets() { return assets_; }
  KeyValueStore& Store() { return store_; }
  // While on, what the game writes to its store is kept in memory only and forgotten when it goes
  // off (a replay watched in the game); the save itself is read as it stands.
  void SetStoreSandboxed(bool on) { store_.SetSandboxed(on); }
  bool StoreSandboxed() const { return store_.Sandboxed(); }
  Random& Rand() { return random_; }
  MediaBackend& Media() { return media_; }
  Viewport& GetViewport() { return viewport_; }

  void RegisterScene(int index, SceneBuilder builder);
  void RegisterStagedScene(int index, StagedSceneBuilder builder);
  // Loads a scene at once: from the outside before the first frame, or at step 4 of this frame.
  void LoadScene(int index);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
  Scene& ActiveScene() { return *scene_; }
  // Survivors of scene changes live here (the ad manager).
  Scene& PersistentScene() { return *persistent_; }
  // Moves a root object and everything below it into the persistent scene.
  void KeepAcrossScenes(SceneObject* root);

  void Frame(float deltaTime);
  // Frames at rest: with this on, a frame in which nothing would happen (no input, event, start,
  // scene change, due sequence, and every updating component AtRest, as two frames before it
  // found too) only moves the clocks on, and the window sleeps through such frames. Their time
  // counts as before, so the same steps give the same game. Off by default: a test or tool that
  // changes the scene between frames from outside would need to Wake it each time.
  void SetRestWhenIdle(bool on) {
    restWhenIdle_ = on;
    Wake();
  }
  // The last frame was passed over at rest and no input or event waits: so will the next be,
  // until something wakes it or a sequence's wait ends.
  bool Resting() const { return resting_ && keyQueue_.empty() && pointerQueue_.empty() && events_.empty(); }
  // Something outside the frames may have changed what the scene shows (the window's size, a
  // platform event): the next frames run whole until they find the scene at rest again.
  void Wake() {
    calm_ = 0;
    resting_ = false;
  }
  // While resting: seconds of frame time until a sequence's wait for seconds ends (infinity when
  // none waits); the loop may sleep that long unless input comes first.
  double RestFor() const;
  // Frames that moved the game's time on (not paused): those that ran their steps and those
  // passed over at rest. A recorded run counts its frames by them.
  uint64_t TimedFrames() const { return timedFrames_; }
  // Frames that ran their steps (not paused, not passed over at rest).
  uint64_t WorkedFrames() const { return workedFrames_; }
  // Seconds of game time this frame covers in the active scene: the frame's length times the
  // speed, 0 while paused (what the rules' timers count).
  float DeltaTime() const { return sceneDelta_; }
  // The frame's own length, and the total of the frames run (the wall's time in the window),
  // whatever the speed and paused or not.
  float FrameTime() const { return deltaTime_; }
  double Time() const { return time_; }
  uint64_t FrameCount() const { return frameCount_; }

  // Game time runs `scale` times as fast as the frames in the active scene: its per-frame
  // callbacks, sequences, timers, walks and clips. The survivors of scene changes (the ad manager
  // and the sponsored clip) keep the frames' own pace.
  void SetTimeScale(float scale);
  float TimeScale() const { return timeScale_; }
  // Rule steps a window's loop runs for each step of wall time (1 to 8): a replay watched at 2x
  // or 4x plays the very frames it recorded, only more of them at a time.
  void SetStepsPerTick(int steps) { stepsPerTick_ = steps < 1 ? 1 : (steps > 8 ? 8 : steps); }
  int StepsPerTick() const { return stepsPerTick_; }
  // While paused (the window lost the focus or was minimised) a frame runs nothing and its time
  // passes no one by: rules, sequences, clips and input wait, and the sounds are held.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // The clock and the frame time a scene's components see.
  double ClockOf(const Scene& scene) const;
  float DeltaTimeOf(const Scene& scene) const;

  // Input, queued by the backend and routed at step 1 of the next frame (keys before pointers).
  void QueuePointer(PointerPhase phase, Vec2 windowPosition, int pointerId = 0);
  void QueueKey(Key key = Key::Other) { keyQueue_.push_back(key); }
  // Whether any key or touch went down in the current frame.
  bool AnyPressedThisFrame() const { return anyPressed_ && !inputCapture_; }
  // Called for each key that goes down, while no full-screen ad holds the input.
  CallbackToken AddKeyListener(const Trackable* owner, std::function<void(Key)> handler) {
    return keyHandlers_.Add(owner, std::move(handler));
  }
  // A tap at the centre of `target`, routed as the player's would be in this frame's input (or
  // the next frame's, when asked outside of it). Only when the tap would reach it (itself or
  // something of it, not a panel lying over it): otherwise nothing happens and it answers false.
  bool Tap(SceneObject& target);
  // A press or a release routed straight to `target`, as though the pointer were over it (a
  // release `over` it clicks it), whatever lies on top of it or holds the input: what a replay
  // plays back, at step 1 when it is posted (Post).
  void RouteTo(PointerPhase phase, SceneObject& target, bool over);
  // Whether a tap at the centre of `target` would reach it now (what Tap asks first).
  bool CanTap(const SceneObject& target) const;

  // The player asked to leave (the window's close button). A question registered here takes the
  // ask; with none the game quits at once.
  void AskToQuit();
  CallbackToken AddQuitQuestion(const Trackable* owner, std::function<void()> ask) {
    return quitQuestions_.Add(owner, std::move(ask));
  }
  // Called at the end of every frame that runs, once its rules have run (after the sequences),
  // before scene changes and the save's commit: what is written then lands with the frame.
  CallbackToken AddFrameEnd(const Trackable* owner, std::function<void()> fn) {
    return frameEnds_.Add(owner, std::move(fn));
  }
  // The loop ends after this frame.
  void Quit() { quitting_ = true; }
  bool Quitting() const { return quitting_; }

  // Full screen where the platform lets the player choose it from the game (the browser's own,
  // asked for at a tap): the settings offer it only once a platform installed its switch.
  struct FullScreenSwitch {
    std::function<bool()> on;
    std::function<void(bool)> set;
  };
  void SetFullScreenSwitch(FullScreenSwitch fullScreen) { fullScreen_ = std::move(fullScreen); }
  bool CanSwitchFullScreen() const { return static_cast<bool>(fullScreen_.set); }
  bool FullScreen() const { return fullScreen_.on && fullScreen_.on(); }
  void SetFullScreen(bool on) {
    if (fullScreen_.set) fullScreen_.set(on);
  }

  // Sounds are held while any of these holds them.
  enum class SoundHold : unsigned { Video = 1, Pause = 2 };
  void HoldSounds(SoundHold reason, bool held);
  // Loudness of the effects and of the music, 0 (silent) to 1 (as recorded).
  void SetVolumes(float effects, float music);
  // The clipboard, through the backend: text a player copies out or pastes in.
  void SetClipboardText(const std::string& text);
  std::string ClipboardText();

  // What a label shows for its text (a translation, say); null shows the text itself. It answers
  // a reference that stays good until the next call.
  using TextTranslator = std::function<const std::string&(const std::string&)>;
  // How much larger than made the labels draw their texts (1 to 1.5); each grows only as far as
  // its rectangle holds it.
  void SetTextScale(float scale) { textScale_ = scale < 1 ? 1 : scale; }
  float TextScale() const { return textScale_; }
  void SetTextTranslator(TextTranslator translator) { translator_ = std::move(translator); }
  // Service events (ads) are delivered at step 1, on the game thread.
  void Post(std::function<void()> event);
  // While `root` lives, the pointer reaches only it and what lies below it, and no key or touch
  // counts as a press of the game (a full-screen ad). Null gives input back.
  void CaptureInput(SceneObject* root) { inputCapture_ = root; }
  SceneObject* InputCapture() const { return inputCapture_.Get(); }

  // The rewarded-video platform the app or a test installed; null until then.
  void SetRewardedVideo(std::unique_ptr<RewardedVideoService> service);
  RewardedVideoService* RewardedVideo() const { return rewardedVideo_.get(); }

  // Told of every pointer press and release as it is routed, with the object it goes to (what
  // the press hit; for a release, what was pressed, and whether the release is over it, which
  // makes it a click). Null when the press hit nothing. Recordings of runs listen here.
  using PointerNote = std::function<void(PointerPhase, SceneObject* target, bool overTarget)>;
  CallbackToken AddPointerListener(const Trackable* owner, PointerNote handler) {
    return pointerHandlers_.Add(owner, std::move(handler));
  }
  // Told of every press that a component took (its handler answered true), right after it ran:
  // what gives feedback on presses (a click, a pressed look) listens here.
  CallbackToken AddPressListener(const Trackable* owner, std::function<void(Component&)> handler) {
    return pressHandlers_.Add(owner, std::move(handler));
  }
  // What the pointer went down on and is still held on; null once it is released.
  SceneObject* PressTarget() const { return pressTarget_.Get(); }

  // The topmost shown object under a window point that takes input, or null.
  SceneObject* HitTest(Vec2 windowPosition) const;
  // Where an object is drawn, in window pixels.
  Rect WindowRectOf(const SceneObject& object) const;
  void BuildDrawList(DrawList& out) const;
  // Decodes what one draw command needs (a picture at its size, a label) ahead of its first
  // draw; a backend that draws sets it, and background loads prepare the next scene with it.
  // `shown`: the command's object shows when the scene starts (not a panel that opens later).
  using DrawPreparer = std::function<void(const DrawCommand&, bool shown)>;
  void SetDrawPreparer(DrawPreparer preparer) { drawPreparer_ = std::move(preparer); }
  void SetDrawPreparer(std::function<void(const DrawCommand&)> preparer) {
    SetDrawPreparer([p = std::move(preparer)](const DrawCommand& cmd, bool) { p(cmd); });
  }
  // Whether a backend draws the frames (it has set its preparer): what only shows, a passing
  // effect, may skip its work when nothing draws (headless tests, the simulator).
  bool Draws() const { return static_cast<bool>(drawPreparer_); }
  // Pictures and labels a background load decodes in one frame, without a time budget.
  static constexpr size_t kPreparedPerFrame = 6;
  // With a budget, a background load works for that long in each frame (by `clock`, in seconds)
  // instead of one part and kPreparedPerFrame pictures: it goes on building and preparing while
  // time is left, at least one step a frame, so the next scene is ready in as few frames as its
  // work takes. A budget of 0 (or no clock) goes back to the fixed steps, which headless runs
  // keep: their frames do not depend on the machine's speed.
  void SetLoadBudget(double seconds, std::function<double()> clock) {
    loadBudget_ = seconds;
    loadClock_ = std::move(clock);
  }
  // With a budget: whether a background load has building or preparing left that could be done
  // now, and doing it until `until` (by that clock). A window loop calls these in the time it
  // would otherwise sleep between frames; the activation still comes at the end of a frame.
  bool LoadWorkPending() const;
  void WorkOnLoad(double until);

 private:
  void RoutePointer(PointerPhase phase, Vec2 position, int pointerId);
  void ApplySceneChanges();
  std::unique_ptr<Scene> BuildScene(int index);
  // Whether this frame may be passed over (see SetRestWhenIdle); counts the calm frames.
  bool FrameAtRest();
  // One frame of a background load; answers the scene to activate once it may be.
  std::unique_ptr<Scene> StepAsyncLoad(SceneLoadOperation& op);
  // One stage's work; `until` is the clock's time the frame's budget runs out, or negative.
  std::unique_ptr<Scene> StepAsyncLoadStage(SceneLoadOperation& op, double until);
  std::unique_ptr<Scene> WorkOnLoadUntil(SceneLoadOperation& op, double until);
  void ForEachDrawnObject(const std::function<void(const SceneObject&, float alpha)>& fn) const;
  // includeHidden: hidden objects too (what a loading scene will draw once its panels open).
  void ForEachDrawnObjectOf(std::vector<const SceneObject*> roots,
                            const std::function<void(const SceneObject&, float alpha)>& fn,
                            bool includeHidden = false) const;
  void CollectDrawList(const std::vector<const SceneObject*>& roots, DrawList& out, bool includeHidden = false) const;
  // The roots of the persistent and the active scene, not yet destroyed; drawing order sorts them.
  std::vector<const SceneObject*> DrawnRoots() const;
  static void SortForDrawing(std::vector<const SceneObject*>& roots);
  const SceneObject* TopmostHit(const SceneObject& o, Vec2 point, const SceneObject* capture, bool inCapture) const;

  std::map<std::type_index, std::shared_ptr<void>> states_;
  AssetStore& assets_;
  SandboxedKeyValueStore store_;
  MediaBackend& media_;
  Random random_;
  Viewport viewport_;
  struct SceneEntry {
    SceneBuilder plain;
    StagedSceneBuilder staged;
  };
  std::map<int, SceneEntry> builders_;
  DrawPreparer drawPreparer_;
  double loadBudget_ = 0;
  std::function<double()> loadClock_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> scene_;
  int pendingScene_ = -1;
  std::shared_ptr<SceneLoadOperation> asyncLoad_;
  float deltaTime_ = 0;
  double time_ = 0;
  uint64_t frameCount_ = 0;
  uint64_t timedFrames_ = 0;
  struct QueuedPointer {
    PointerPhase phase;
    Vec2 position;
    int pointerId;
  };
  std::vector<QueuedPointer> pointerQueue_;
  std::vector<std::function<void()>> events_;
  FullScreenSwitch fullScreen_;
  Ref<SceneObject> pressTarget_;
  Ref<SceneObject> inputCapture_;
  std::unique_ptr<RewardedVideoService> rewardedVideo_;
  std::vector<Key> keyQueue_;
  CallbackList<Key> keyHandlers_;
  CallbackList<Component&> pressHandlers_;
  CallbackList<PointerPhase, SceneObject*, bool> pointerHandlers_;
  CallbackList<> quitQuestions_;
  CallbackList<> frameEnds_;
  TextTranslator translator_;
  bool anyPressed_ = false;
  bool restWhenIdle_ = false;
  bool resting_ = false;
  int calm_ = 0;  // frames run whole in a row that found everything at rest before they ran
  uint64_t workedFrames_ = 0;
  bool quitting_ = false;
  bool paused_ = false;
  unsigned soundHolds_ = 0;
  float timeScale_ = 1;
  int stepsPerTick_ = 1;
  float textScale_ = 1;
  double sceneTime_ = 0;     // the active scene's clock: scaled, still while paused
  double survivorTime_ = 0;  // the persistent scene's clock: still while paused
  float sceneDelta_ = 0;
  float survivorDelta_ = 0;
};

template <class T>
T& Game::State() {
  std::shared_ptr<void>& state = states_[std::type_index(typeid(T))];
  if (!state) {
    if constexpr (std::is_constructible_v<T, Game&>)
      state = std::make_shared<T>(*this);
    else
      state = std::make_shared<T>();
  }
  return *static_cast<T*>(state.get());
}

}  // namespace Engine
