#include "Engine/Game.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Engine/Backend.h"
#include "Engine/Log.h"
#include "Engine/RewardedVideoService.h"
#include "Engine/Widgets.h"

namespace Engine {

// The smaller ratio keeps the whole canvas in view: a 1080x1080 window over the 540x960 canvas
// gives min(2, 1.125) = 1.125.
float Viewport::Scale() const { return std::min(width / kCanvasWidth, height / kCanvasHeight); }
// Centres the scaled canvas, leaving equal bars on the side with room to spare: 236.25 pixels left
// and right in a 1080x1080 window.
Vec2 Viewport::Offset() const {
  float s = Scale();
  return {(width - kCanvasWidth * s) / 2, (height - kCanvasHeight * s) / 2};
}
// A world unit is 96 canvas pixels, so at scale 1.125 it covers 108 window pixels.
float Viewport::PixelsPerUnit(bool canvasSpace) const {
  return canvasSpace ? Scale() : Scale() * kCanvasHeight / kWorldUnitsHigh;
}
Vec2 Viewport::ToWindow(bool canvasSpace, Vec3 p) const {
  Vec2 o = Offset();
  float s = Scale();
  if (canvasSpace) return {o.x + p.x * s, o.y + p.y * s};
  Vec3 c = Canvas::FromWorld(p);
  return {o.x + c.x * s, o.y + c.y * s};
}

namespace {
// Per thread: games made on other threads (the simulator's workers) are not this thread's newest.
thread_local Game* g_newest = nullptr;
}  // namespace

Game* Game::Newest() { return g_newest; }

Game::Game(AssetStore& assets, KeyValueStore& store, MediaBackend& media)
    : assets_(assets), store_(store), media_(media) {
  g_newest = this;
  persistent_ = std::make_unique<Scene>(*this, -1);
  scene_ = std::make_unique<Scene>(*this, -1);
}

Game::~Game() {
  if (asyncLoad_) asyncLoad_->Abandon();
  if (scene_) scene_->DestroyAll();
  if (persistent_) persistent_->DestroyAll();
  scene_.reset();
  persistent_.reset();
  store_.CommitFrame();
  if (g_newest == this) g_newest = nullptr;
}

// Fills only the plain builder of the entry, which is how BuildScene and StepAsyncLoad tell the
// two kinds apart. Registering an index again replaces its builder.
void Game::RegisterScene(int index, SceneBuilder builder) { builders_[index] = SceneEntry{std::move(builder), {}}; }

void Game::RegisterStagedScene(int index, StagedSceneBuilder builder) {
  builders_[index] = SceneEntry{{}, std::move(builder)};
}

namespace {

// Runs a staged builder on to its next wait, or to its end (true). With honourWaits false a
// WaitUntil that does not hold yet is passed over (a load at once cannot wait for frames).
bool ResumeBuild(Sequence::Handle build, bool honourWaits) {
  auto& p = build.promise();
  // The build is not resumed while its condition fails; the same condition is asked again at the
  // next call.
  if (honourWaits && p.waitKind == WaitKind::Until && p.until && !p.until()) return false;
  // Cleared before resuming, because the builder may set its next wait while it runs.
  p.waitKind = WaitKind::None;
  p.until = nullptr;
  build.resume();
  // An exception in the builder is parked in its promise; it is taken out and thrown on to whoever
  // is loading the scene.
  if (p.error) {
    auto error = p.error;
    p.error = nullptr;
    std::rethrow_exception(error);
  }
  return build.done();
}

// Empties the caller's handle too, so a second call does nothing.
void DestroyBuild(Sequence::Handle& build) {
  if (build) build.destroy();
  build = {};
}

}  // namespace

SceneLoadOperation::~SceneLoadOperation() { Abandon(); }

// May be called more than once: after the first call there is nothing left to release, and the
// destructor calls it again.
void SceneLoadOperation::Abandon() {
  DestroyBuild(build_);  // before the scene it builds
  if (staged_) staged_->DestroyAll();
  staged_.reset();
  toPrepare_.clear();
}

// Builds a whole scene within the call, running a staged builder through all its waits. An
// unregistered index throws.
std::unique_ptr<Scene> Game::BuildScene(int index) {
  auto it = builders_.find(index);
  if (it == builders_.end()) throw std::out_of_range("no scene is registered at index " + std::to_string(index));
  auto scene = std::make_unique<Scene>(*this, index);
  // Keeps creation held back while the builder fills the scene, since it is not the active scene
  // yet.
  scene->HoldCreation();
  if (it->second.plain) {
    it->second.plain(*scene);
  } else {
    SceneBuildProgress progress;
    Sequence::Handle build = it->second.staged(*scene, progress).Release();
    try {
      while (build && !ResumeBuild(build, false)) {
      }
    } catch (...) {
      // The coroutine goes before the scene and the progress it refers to are unwound.
      DestroyBuild(build);
      throw;
    }
    DestroyBuild(build);
  }
  return scene;  // creation is released when it becomes the active scene
}

void Game::LoadScene(int index) {
  if (frameCount_ == 0 && scene_->Roots().empty()) {
    // Before the first frame there is nothing to finish: load at once.
    scene_ = BuildScene(index);
    scene_->ReleaseCreation();
    return;
  }
  // The running frame finishes first; ApplySceneChanges does the load at its end. A second request
  // in the same frame replaces the first.
  pendingScene_ = index;
}

// Starts a load that advances one step a frame. An unknown index throws before the load in
// progress is touched; otherwise that load is abandoned, and whoever still holds its operation
// sees it advance no further.
std::shared_ptr<SceneLoadOperation> Game::LoadSceneAsync(int index) {
  if (!builders_.count(index)) throw std::out_of_range("no scene is registered at index " + std::to_string(index));
  if (asyncLoad_) asyncLoad_->Abandon();
  asyncLoad_ = std::make_shared<SceneLoadOperation>();
  asyncLoad_->index_ = index;
  return asyncLoad_;
}

std::unique_ptr<Scene> Game::StepAsyncLoad(SceneLoadOperation& op) {
  if (loadBudget_ <= 0 || !loadClock_) return StepAsyncLoadStage(op, -1);
  return WorkOnLoadUntil(op, loadClock_() + loadBudget_);
}

std::unique_ptr<Scene> Game::WorkOnLoadUntil(SceneLoadOperation& op, double until) {
  using Stage = SceneLoadOperation::Stage;
  for (;;) {
    const Stage stage = op.stage_;
    std::unique_ptr<Scene> next = StepAsyncLoadStage(op, until);
    // Ready waits for its activation; a build waiting on a condition waits for the next frame.
    if (next || op.stage_ == Stage::Ready || loadClock_() >= until) return next;
    if (stage == Stage::Building && op.stage_ == Stage::Building && op.build_ &&
        op.build_.promise().waitKind == WaitKind::Until)
      return nullptr;
  }
}

bool Game::LoadWorkPending() const {
  using Stage = SceneLoadOperation::Stage;
  if (!asyncLoad_ || loadBudget_ <= 0 || !loadClock_ || paused_) return false;
  const SceneLoadOperation& op = *asyncLoad_;
  if (op.stage_ == Stage::Building && op.build_ && op.build_.promise().waitKind == WaitKind::Until &&
      op.build_.promise().until && !op.build_.promise().until())
    return false;
  return op.stage_ != Stage::Ready;
}

void Game::WorkOnLoad(double until) {
  if (!LoadWorkPending()) return;
  std::shared_ptr<SceneLoadOperation> op = asyncLoad_;
  try {
    WorkOnLoadUntil(*op, until);  // stops at Ready: the activation is the frame's
  } catch (...) {
    op->Abandon();
    asyncLoad_.reset();
    throw;
  }
}

std::unique_ptr<Scene> Game::StepAsyncLoadStage(SceneLoadOperation& op, double until) {
  using Stage = SceneLoadOperation::Stage;
  // Building shares the 0.9 with decoding when there is a backend to decode for.
  const float buildShare = drawPreparer_ ? 0.5f : 1.0f;
  switch (op.stage_) {
    case Stage::Asked:
      op.stage_ = Stage::Building;  // the frame it was asked for reports 0
      return nullptr;
    case Stage::Building: {
      bool built = true;
      if (!op.staged_) {
        SceneEntry& entry = builders_.at(op.index_);
        op.staged_ = std::make_unique<Scene>(*this, op.index_);
        op.staged_->HoldCreation();
        if (entry.plain)
          entry.plain(*op.staged_);
        else
          op.build_ = entry.staged(*op.staged_, op.built_).Release();
      }
      if (op.build_) {
        built = ResumeBuild(op.build_, true);
        if (built) DestroyBuild(op.build_);
      }
      if (!built) {
        // Never 0.9 before the scene is ready: that is what "ready" reads as.
        op.progress_ = std::min(0.9f * buildShare * std::clamp(op.built_.built, 0.0f, 1.0f), 0.89f);
        return nullptr;
      }
      if (drawPreparer_) {
        std::vector<const SceneObject*> roots;
        for (SceneObject* r : op.staged_->Roots()) roots.push_back(r);
        CollectDrawList(roots, op.toPrepare_, true);
        std::erase_if(op.toPrepare_, [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Solid; });
        // What shows at the start is the shown objects' list, in the same order within the whole.
        DrawList shown;
        CollectDrawList(roots, shown, false);
        op.toPrepareShown_.assign(op.toPrepare_.size(), false);
        for (size_t i = 0, j = 0; i < op.toPrepare_.size() && j < shown.size(); ++i) {
          while (j < shown.size() && shown[j].kind == DrawCommand::Kind::Solid) ++j;
          if (j < shown.size() && op.toPrepare_[i] == shown[j]) {
            op.toPrepareShown_[i] = true;
            ++j;
          }
        }
      }
      op.prepared_ = 0;
      op.stage_ = op.toPrepare_.empty() ? Stage::Ready : Stage::Preparing;
      op.progress_ = op.stage_ == Stage::Ready ? 0.9f : std::min(0.9f * buildShare, 0.89f);
      return nullptr;
    }
    case Stage::Preparing: {
      const size_t end =
          until < 0 ? std::min(op.toPrepare_.size(), op.prepared_ + kPreparedPerFrame) : op.toPrepare_.size();
      while (op.prepared_ < end) {
        if (drawPreparer_) drawPreparer_(op.toPrepare_[op.prepared_], op.toPrepareShown_[op.prepared_]);
        ++op.prepared_;
        if (until >= 0 && loadClock_() >= until) break;
      }
      if (op.prepared_ >= op.toPrepare_.size()) {
        op.toPrepare_.clear();
        op.toPrepareShown_.clear();
        op.stage_ = Stage::Ready;
        op.progress_ = 0.9f;
      } else {
        float decoded = static_cast<float>(op.prepared_) / static_cast<float>(op.toPrepare_.size());
        op.progress_ = std::min(0.9f * (buildShare + (1 - buildShare) * decoded), 0.89f);
      }
      return nullptr;
    }
    case Stage::Ready:
      if (!op.activationAllowed) return nullptr;
      op.progress_ = 1;
      op.done_ = true;
      return std::move(op.staged_);
  }
  return nullptr;
}

// Moves a root object and its subtree to the persistent scene, where it outlives scene changes and
// runs on the unscaled clock. Null, a child object or one already there is left alone.
void Game::KeepAcrossScenes(SceneObject* root) {
  if (!root || root->Parent() || &root->GetScene() == persistent_.get()) return;
  Scene& from = root->GetScene();
  auto owned = from.ReleaseRoot(root);
  if (!owned) return;
  root->SetSceneRecursive(persistent_.get());
  persistent_->AdoptRoot(std::move(owned));
}

// Puts at most one new scene in place per frame. A direct LoadScene wins over a load in progress
// and abandons it.
void Game::ApplySceneChanges() {
  std::unique_ptr<Scene> next;
  if (pendingScene_ >= 0) {
    next = BuildScene(pendingScene_);
    pendingScene_ = -1;
    if (asyncLoad_) asyncLoad_->Abandon();
    asyncLoad_.reset();
  } else if (asyncLoad_) {
    // This copy keeps the operation alive for the whole step, even if asyncLoad_ is changed
    // meanwhile.
    std::shared_ptr<SceneLoadOperation> op = asyncLoad_;
    try {
      next = StepAsyncLoad(*op);
    } catch (...) {
      op->Abandon();
      asyncLoad_.reset();
      throw;
    }
    if (op->IsDone()) asyncLoad_.reset();
  }
  if (next) {
    // The old scene is emptied while it is still the active one, and the new scene's creation is
    // released only once scene_ points to it.
    scene_->DestroyAll();
    scene_ = std::move(next);
    scene_->ReleaseCreation();
  }
}

void Game::Frame(float deltaTime) {
  deltaTime_ = deltaTime;
  time_ += deltaTime;
  ++frameCount_;
  if (paused_) {
    // Input stays queued for the frame that runs it.
    anyPressed_ = false;
    sceneDelta_ = survivorDelta_ = 0;
    return;
  }
  sceneDelta_ = deltaTime * timeScale_;
  survivorDelta_ = deltaTime;
  sceneTime_ += sceneDelta_;
  survivorTime_ += survivorDelta_;
  const bool wasResting = resting_;
  ++timedFrames_;
  resting_ = FrameAtRest();
  if (resting_) {
    anyPressed_ = false;
    if (!wasResting) store_.Upkeep();  // nobody waits on this frame
    return;
  }
  ++workedFrames_;
  auto keys = std::move(keyQueue_);
  keyQueue_.clear();
  anyPressed_ = !keys.empty();

  // 1. Service events and input: keys first, so a key's tap is routed with this frame's pointers.
  auto events = std::move(events_);
  events_.clear();
  for (auto& e : events) e();
  for (Key key : keys)
    if (!inputCapture_) keyHandlers_.Invoke(key);
  auto pointers = std::move(pointerQueue_);
  pointerQueue_.clear();
  for (auto& p : pointers) RoutePointer(p.phase, p.position, p.pointerId);

  // 2. Starts, then per-frame callbacks.
  persistent_->RunStarts();
  scene_->RunStarts();
  persistent_->RunUpdates(survivorDelta_);
  scene_->RunUpdates(sceneDelta_);

  // 3. Sequences.
  persistent_->StepSequences(survivorTime_, frameCount_);
  scene_->StepSequences(sceneTime_, frameCount_);

  // 4. The frame's end, scene changes, then freeing what was destroyed; the frame's save writes
  // become one commit.
  frameEnds_.Invoke();
  ApplySceneChanges();
  persistent_->FlushDestroyed();
  scene_->FlushDestroyed();
  store_.CommitFrame();
}

namespace {
// Frames run whole with everything at rest before the loop rests: what follows others (labels,
// layouts, marks) has caught up by then.
constexpr int kSettleFrames = 2;
}  // namespace

bool Game::FrameAtRest() {
  if (!restWhenIdle_) return false;
  if (!keyQueue_.empty() || !pointerQueue_.empty() || !events_.empty() || pendingScene_ >= 0 || asyncLoad_ ||
      !persistent_->AtRest(survivorTime_) || !scene_->AtRest(sceneTime_)) {
    calm_ = 0;
    return false;
  }
  if (calm_ < kSettleFrames) {
    ++calm_;
    return false;
  }
  return true;
}

double Game::RestFor() const {
  double wait = persistent_->Sequences().NextWake() - survivorTime_;
  if (timeScale_ > 0) wait = std::min(wait, (scene_->Sequences().NextWake() - sceneTime_) / timeScale_);
  return std::max(0.0, wait);
}

void Game::SetTimeScale(float scale) {
  timeScale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
  Wake();
}

void Game::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  Wake();
  HoldSounds(SoundHold::Pause, paused);
  // The player may not come back: what the finished frames wrote is on disk now (and a write
  // that failed earlier is tried again).
  if (paused) {
    store_.CommitFrame();
    store_.Upkeep();
  }
  Log::Info(paused ? "game paused" : "game resumed");
}

// StartSequence reads the same clock that Frame passes to StepSequences, so waits are measured on
// one time line.
double Game::ClockOf(const Scene& scene) const { return &scene == persistent_.get() ? survivorTime_ : sceneTime_; }

float Game::DeltaTimeOf(const Scene& scene) const { return &scene == persistent_.get() ? survivorDelta_ : sceneDelta_; }

void Game::SetVolumes(float effects, float music) { media_.SetVolumes(effects, music); }

void Game::SetClipboardText(const std::string& text) { media_.SetClipboardText(text); }

std::string Game::ClipboardText() { return media_.ClipboardText(); }

// Each reason is one bit, and sound resumes only when the last is cleared: with a pause and a
// second hold set, ending the pause changes nothing. The backend is told only when the state flips
// between none and some.
void Game::HoldSounds(SoundHold reason, bool held) {
  unsigned before = soundHolds_;
  if (held)
    soundHolds_ |= static_cast<unsigned>(reason);
  else
    soundHolds_ &= ~static_cast<unsigned>(reason);
  if ((before != 0) != (soundHolds_ != 0)) media_.SetSoundsPaused(soundHolds_ != 0);
}

bool Game::CanTap(const SceneObject& target) const {
  if (target.IsDestroyed() || !target.ActiveInHierarchy()) return false;
  for (const SceneObject* o = HitTest(WindowRectOf(target).Center()); o; o = o->Parent())
    if (o == &target) return true;
  return false;
}

bool Game::Tap(SceneObject& target) {
  if (!CanTap(target)) return false;
  Vec2 centre = WindowRectOf(target).Center();
  QueuePointer(PointerPhase::Pressed, centre);
  QueuePointer(PointerPhase::Released, centre);
  return true;
}

void Game::AskToQuit() {
  if (quitQuestions_.Empty())
    Quit();
  else
    quitQuestions_.Invoke();
}

void Game::QueuePointer(PointerPhase phase, Vec2 windowPosition, int pointerId) {
  pointerQueue_.push_back({phase, windowPosition, pointerId});
}

void Game::Post(std::function<void()> event) { events_.push_back(std::move(event)); }

void Game::SetRewardedVideo(std::unique_ptr<RewardedVideoService> service) { rewardedVideo_ = std::move(service); }

// Size and position go through the same viewport scale. The absolute value keeps width and height
// positive for a mirrored object: size 100 at scale -1 is still 100 units wide.
Rect Game::WindowRectOf(const SceneObject& object) const {
  bool canvas = object.GetSpace() == Space::Canvas;
  Vec3 scale = object.WorldScale();
  float ppu = viewport_.PixelsPerUnit(canvas);
  float w = std::abs(object.size.x * scale.x) * ppu;
  float h = std::abs(object.size.y * scale.y) * ppu;
  Vec2 c = viewport_.ToWindow(canvas, object.WorldPosition());
  return {c.x - w / 2, c.y - h / 2, w, h};
}

std::vector<const SceneObject*> Game::DrawnRoots() const {
  std::vector<const SceneObject*> roots;
  roots.reserve(persistent_->roots_.size() + scene_->roots_.size());
  for (auto& r : persistent_->roots_)
    if (!r->destroyed_) roots.push_back(r.get());
  for (auto& r : scene_->roots_)
    if (!r->destroyed_) roots.push_back(r.get());
  return roots;
}

void Game::SortForDrawing(std::vector<const SceneObject*>& roots) {
  std::stable_sort(roots.begin(), roots.end(), [](auto* a, auto* b) {
    int ka = a->sortOrder + (a->GetSpace() == Space::Canvas ? 1000 : 0);
    int kb = b->sortOrder + (b->GetSpace() == Space::Canvas ? 1000 : 0);
    return ka < kb;
  });
}

void Game::ForEachDrawnObject(const std::function<void(const SceneObject&, float)>& fn) const {
  ForEachDrawnObjectOf(DrawnRoots(), fn);
}

void Game::ForEachDrawnObjectOf(std::vector<const SceneObject*> roots,
                                const std::function<void(const SceneObject&, float)>& fn, bool includeHidden) const {
  SortForDrawing(roots);
  struct Item {
    const SceneObject* object;
    float alpha;
  };
  std::vector<Item> stack;
  stack.reserve(64);
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back({*it, 1.0f});
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    const SceneObject& o = *item.object;
    if ((!o.active_ && !includeHidden) || o.destroyed_) continue;
    float alpha = item.alpha;
    if (const OpacityGroup* group = o.opacity_) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    fn(o, alpha);
    // Read in place: the children are pushed before any of them is handed to fn.
    for (auto it = o.children_.rbegin(); it != o.children_.rend(); ++it)
      if (!(*it)->destroyed_) stack.push_back({it->get(), alpha});
  }
}

// The topmost object of o's subtree (o drawn first, then its children in order, each over the
// one before) that takes the pointer at the point: searched from the top down, so the search
// ends at the first hit, and a hidden subtree is never entered.
const SceneObject* Game::TopmostHit(const SceneObject& o, Vec2 point, const SceneObject* capture,
                                    bool inCapture) const {
  if (!o.active_ || o.destroyed_) return nullptr;
  inCapture = inCapture || &o == capture;
  for (auto it = o.children_.rbegin(); it != o.children_.rend(); ++it)
    if (const SceneObject* hit = TopmostHit(**it, point, capture, inCapture)) return hit;
  if (inCapture && o.TakesPointer() && WindowRectOf(o).Contains(point)) return &o;
  return nullptr;
}

SceneObject* Game::HitTest(Vec2 windowPosition) const {
  const SceneObject* capture = inputCapture_.Get();
  std::vector<const SceneObject*> roots = DrawnRoots();
  SortForDrawing(roots);
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (const SceneObject* hit = TopmostHit(**it, windowPosition, capture, capture == nullptr))
      return const_cast<SceneObject*>(hit);
  return nullptr;
}

void Game::BuildDrawList(DrawList& out) const { CollectDrawList(DrawnRoots(), out); }

void Game::CollectDrawList(const std::vector<const SceneObject*>& roots, DrawList& out, bool includeHidden) const {
  out.clear();
  ForEachDrawnObjectOf(
      roots,
      [&](const SceneObject& o, float alpha) {
        if (o.Components().empty()) return;
        DrawContext ctx{out,
                        WindowRectOf(o),
                        alpha,
                        viewport_.PixelsPerUnit(o.GetSpace() == Space::Canvas),
                        o.WorldScale().x < 0,
                        translator_ ? &translator_ : nullptr,
                        textScale_};
        for (auto& c : o.Components()) c->Draw(ctx);
      },
      includeHidden);
}

namespace {

using PointerHandler = bool (Component::*)(const PointerEvent&);

// Offers the event to `from` and then to each of its parents, every active component in turn,
// until one takes it; answers that one, or null. An object destroyed by a handler ends the walk.
Component* BubblePointer(SceneObject* from, const PointerEvent& ev, PointerHandler handler) {
  for (SceneObject* o = from; o; o = o->Parent()) {
    Ref<SceneObject> guard(o);
    for (size_t i = 0; guard && i < o->Components().size(); ++i) {
      Component* c = o->Components()[i].get();
      if (c->IsActive() && (c->*handler)(ev)) return c;
    }
    if (!guard) return nullptr;
  }
  return nullptr;
}

}  // namespace

void Game::RouteTo(PointerPhase phase, SceneObject& target, bool over) {
  if (target.IsDestroyed()) return;
  PointerEvent ev{WindowRectOf(target).Center(), 0};
  auto bubble = [&](SceneObject* from, PointerHandler handler) { return BubblePointer(from, ev, handler); };
  Ref<SceneObject> keep(&target);
  if (phase == PointerPhase::Pressed) {
    anyPressed_ = true;
    pressTarget_ = &target;
    if (Component* taker = bubble(&target, &Component::OnPointerPressed)) pressHandlers_.Invoke(*taker);
    return;
  }
  if (pressTarget_.Get() == &target) pressTarget_ = nullptr;
  bubble(&target, &Component::OnPointerReleased);
  if (over && keep && keep->ActiveInHierarchy()) bubble(keep.Get(), &Component::OnPointerClicked);
}

void Game::RoutePointer(PointerPhase phase, Vec2 position, int pointerId) {
  PointerEvent ev{position, pointerId};
  auto bubble = [&](SceneObject* from, PointerHandler handler) { return BubblePointer(from, ev, handler); };
  if (phase == PointerPhase::Pressed) {
    anyPressed_ = true;
    SceneObject* target = HitTest(position);
    pressTarget_ = target;
    if (!pointerHandlers_.Empty()) pointerHandlers_.Invoke(phase, target, true);
    if (!target) return;
    // The taker may be destroyed by its own handler; it is freed only after the frame.
    if (Component* taker = bubble(target, &Component::OnPointerPressed)) pressHandlers_.Invoke(*taker);
    return;
  }
  // A release goes to what was pressed (so a long press ends where it began); a click needs the
  // release over that same object.
  SceneObject* pressed = pressTarget_.Get();
  pressTarget_ = nullptr;
  if (!pressed) return;
  if (!pointerHandlers_.Empty()) pointerHandlers_.Invoke(phase, pressed, HitTest(position) == pressed);
  Ref<SceneObject> keep(pressed);
  bubble(pressed, &Component::OnPointerReleased);
  if (keep && keep->ActiveInHierarchy() && HitTest(position) == keep.Get())
    bubble(keep.Get(), &Component::OnPointerClicked);
}

}  // namespace Engine
