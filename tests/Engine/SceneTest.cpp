/*
 * Pins down how the engine runs a scene over time: component callbacks, hiding and destroying,
 * sequences, pointer clicks, scene changes and animation clips. Each test owns a fresh TestGame,
 * builds objects in the callback given to Load, then moves time on with the runner and checks what
 * the components recorded or what state is left. Recorder and Counted report through globals that
 * outlive a test, so tests asserting on those reset them first. Ticker and Sequencer log into a
 * vector of one test or one component instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Media.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace {

// Shared by all Recorders, so calls on different objects stay in the order they happened. Tests
// clear it between phases to compare just the calls of the latest phase.
std::vector<std::string> g_calls;

class Recorder : public Engine::Component {
 public:
  explicit Recorder(std::string n) : name(std::move(n)) {}
  std::string name;
  void OnCreate() override { g_calls.push_back(name + ":create"); }
  void OnShown() override { g_calls.push_back(name + ":shown"); }
  void OnStart() override { g_calls.push_back(name + ":start"); }
  void OnUpdate(float) override { g_calls.push_back(name + ":update"); }
  void OnHidden() override { g_calls.push_back(name + ":hidden"); }
  void OnDestroyed() override { g_calls.push_back(name + ":destroyed"); }
};

TEST(SceneTest, CallbackOrderIsFixed) {
  g_calls.clear();
  TestGame t;
  Engine::SceneObject* hiddenChild = nullptr;
  Engine::Scene& scene = t.Load([&](Engine::Scene& s) {
    auto* a = s.CreateObject("A");
    a->AddComponent<Recorder>("a");
    hiddenChild = a->CreateChild("B");
    hiddenChild->AddComponent<Recorder>("b");
    // Switched off while the scene is still being built, so Load delivers nothing to "b", not even
    // its create.
    hiddenChild->SetActive(false);
  });
  // Create and shown arrive within Load, before any frame; start waits for the first Step.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:create", "a:shown"}));
  g_calls.clear();
  t.runner.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:start", "a:update"}));
  g_calls.clear();
  hiddenChild->SetActive(true);  // first activation creates it
  t.runner.Step();
  // The new component gets create, shown and start before the frame's updates begin, so it takes
  // part in the same frame. Updates then go parent first: "a", then "b".
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:create", "b:shown", "b:start", "a:update", "b:update"}));
  g_calls.clear();
  scene.Find("A")->SetActive(false);
  t.runner.Step();
  // Hiding the parent reaches the child as well, parent first, and neither is updated in that
  // frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:hidden", "b:hidden"}));
  g_calls.clear();
  scene.Find("A")->Destroy();
  // No Step lies between the call and this check, so the destroyed callbacks run inside Destroy.
  // Both were hidden already, hence no second "hidden".
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:destroyed", "b:destroyed"}));
}

// Counts live instances so the test can see when memory is really freed.
int g_alive = 0;
class Counted : public Engine::Component {
 public:
  Counted() { ++g_alive; }
  ~Counted() override { --g_alive; }
};

// Logs its name each frame; `shows` are shown by it in its first update.
class Ticker : public Engine::Component {
 public:
  // Borrowed from the test and used unchecked in OnUpdate, so it must be set before the first
  // frame.
  std::vector<std::string>* log = nullptr;
  std::vector<Engine::SceneObject*> shows;
  void OnUpdate(float) override {
    log->push_back(Object().name);
    for (Engine::SceneObject* o : shows) o->SetActive(true);
    // Emptied so that each object is switched on once; otherwise a later hide would be undone on
    // the next update.
    shows.clear();
  }
};

// A component hidden for a while is left out of the frames' walk and comes back in its place:
// in creation order, and in the same frame when it is shown by one updating before it.
TEST(SceneTest, AHiddenComponentUpdatesAgainInItsPlaceOnceShown) {
  TestGame t;
  std::vector<std::string> log;
  Engine::Scene& scene = t.Load([&](Engine::Scene& s) {
    for (const char* name : {"Early", "Shower", "Late"}) s.CreateObject(name)->AddComponent<Ticker>()->log = &log;
  });
  t.runner.Step(2);
  scene.Find("Early")->SetActive(false);
  scene.Find("Late")->SetActive(false);
  t.runner.Step(3);  // both left out meanwhile
  log.clear();
  // Listed as Late, then Early, the reverse of creation, so the final order cannot come from the
  // order of showing.
  scene.Find("Shower")->GetComponent<Ticker>()->shows = {scene.Find("Late"), scene.Find("Early")};
  t.runner.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Shower", "Late"})) << "Early's turn had passed in this frame";
  log.clear();
  t.runner.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Early", "Shower", "Late"}));
}

TEST(SceneTest, RefReadsNullAtOnceAndMemoryIsFreedAtEndOfFrame) {
  TestGame t;
  // Must precede Load, because the Counted constructors run while the scene is built.
  g_alive = 0;
  Engine::Scene& scene = t.Load([](Engine::Scene& s) {
    auto* o = s.CreateObject("O");
    o->AddComponent<Counted>();
    o->CreateChild("Child")->AddComponent<Counted>();
  });
  Engine::SceneObject* o = scene.Find("O");
  Engine::Ref<Engine::SceneObject> ref = o;
  Engine::Ref<Counted> childComp = o->Find("Child")->GetComponent<Counted>();
  ASSERT_TRUE(ref);
  ASSERT_EQ(g_alive, 2);
  o->Destroy();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childComp);  // a descendant's component too
  EXPECT_EQ(scene.Find("O"), nullptr);
  EXPECT_EQ(g_alive, 2);  // still in memory until the frame ends
  t.runner.Step();
  EXPECT_EQ(g_alive, 0);
}

// A component that destroys its own object from inside its per-frame callback and keeps going.
class SelfDestroyer : public Engine::Component {
 public:
  int after = 0;
  void OnUpdate(float) override {
    Object().Destroy();
    after = 1;  // still safe: memory is freed at the end of the frame
  }
};

TEST(SceneTest, DestroyFromInsideReturnsSafely) {
  TestGame t;
  Engine::Scene& scene = t.Load([](Engine::Scene& s) { s.CreateObject("S")->AddComponent<SelfDestroyer>(); });
  // Held as a Ref because the object is freed during the steps below, where a raw pointer would
  // dangle.
  Engine::Ref<SelfDestroyer> r = scene.Find("S")->GetComponent<SelfDestroyer>();
  // The second frame proves that the destroyed component is no longer visited.
  t.runner.Step(2);
  EXPECT_FALSE(r);
  EXPECT_EQ(scene.Roots().size(), 0u);
}

class Sequencer : public Engine::Component {
 public:
  // Pairs a step's name with the frame it ran in, so tests can check timing as well as order.
  std::vector<std::pair<std::string, uint64_t>> log;
  Engine::SequenceHandle waiter;
  Engine::Sequence Steps() {
    log.push_back({"first", GetGame().FrameCount()});
    co_await Engine::NextFrame{};
    log.push_back({"second", GetGame().FrameCount()});
    co_await Engine::Wait{0.1};
    log.push_back({"waited", GetGame().FrameCount()});
  }
  // The handle is taken by value: a coroutine copies its parameters into its frame, while a
  // reference could dangle after the first suspension.
  Engine::Sequence Waiter(Engine::SequenceHandle h) {
    co_await Engine::WaitFor{h};
    log.push_back({"joined", GetGame().FrameCount()});
  }
};

TEST(SequenceTest, FirstStepAtOnceThenFramesAndWaits) {
  TestGame t;
  // With 0.025 s a frame, the 0.1 s wait takes four frames: begun in frame 2, it ends in frame 6.
  t.runner.SetFrameTime(0.025f);
  Engine::Scene& scene = t.Load([](Engine::Scene& s) { s.CreateObject("Q")->AddComponent<Sequencer>(); });
  auto* q = scene.Find("Q")->GetComponent<Sequencer>();
  t.runner.Step();  // frame 1
  auto h = q->StartSequence(q->Steps());
  q->StartSequence(q->Waiter(h));
  // Steps ran up to its first co_await inside StartSequence. Waiter has started too but has logged
  // nothing, as its target is unfinished.
  ASSERT_EQ(q->log.size(), 1u);
  EXPECT_EQ(q->log[0].second, 1u);
  t.runner.Step();  // frame 2: second step
  ASSERT_EQ(q->log.size(), 2u);
  EXPECT_EQ(q->log[1].second, 2u);
  t.runner.Step(3);  // frames 3-5: 0.075 s after the wait began
  EXPECT_EQ(q->log.size(), 2u);
  t.runner.Step();  // frame 6: 0.1 s
  ASSERT_EQ(q->log.size(), 4u);
  EXPECT_EQ(q->log[2], (std::pair<std::string, uint64_t>{"waited", 6}));
  // The joined sequence resumes in the very frame its target ends, not one frame later.
  EXPECT_EQ(q->log[3], (std::pair<std::string, uint64_t>{"joined", 6}));
}

// Started from a per-frame callback: the step after the first one belongs to the next frame.
class StartsInUpdate : public Sequencer {
 public:
  void OnUpdate(float) override {
    // The frame check starts the sequence once; without it every update would add another.
    if (GetGame().FrameCount() == 2) StartSequence(Steps());
  }
};

TEST(SequenceTest, StartedDuringAFrameGoesOnInTheNextFrame) {
  TestGame t;
  Engine::Scene& scene = t.Load([](Engine::Scene& s) { s.CreateObject("Q")->AddComponent<StartsInUpdate>(); });
  auto* q = scene.Find("Q")->GetComponent<StartsInUpdate>();
  t.runner.Step(2);
  ASSERT_EQ(q->log.size(), 1u);
  EXPECT_EQ(q->log[0].second, 2u);
  t.runner.Step();
  ASSERT_EQ(q->log.size(), 2u);
  EXPECT_EQ(q->log[1].second, 3u);
}

TEST(SequenceTest, HidingTheComponentStopsItsSequences) {
  TestGame t;
  Engine::Scene& scene = t.Load([](Engine::Scene& s) { s.CreateObject("Q")->AddComponent<Sequencer>(); });
  auto* q = scene.Find("Q")->GetComponent<Sequencer>();
  auto h = q->StartSequence(q->Steps());
  EXPECT_TRUE(q->IsSequenceRunning(h));
  scene.Find("Q")->SetActive(false);
  EXPECT_FALSE(q->IsSequenceRunning(h));
  scene.Find("Q")->SetActive(true);
  // One frame would be enough for "second" to appear, so a log still at one entry shows that
  // showing the object again does not revive the sequence.
  t.runner.Step(20);
  EXPECT_EQ(q->log.size(), 1u);
}

TEST(InputTest, ClickGoesToTopmostAndBubblesUp) {
  TestGame t;
  int below = 0, parentClicks = 0;
  Engine::Scene& scene = t.Load([&](Engine::Scene& s) {
    auto* canvas = s.CreateObject("Canvas", nullptr, Engine::Space::Canvas);
    auto* under = canvas->CreateChild("Under");
    under->localPosition = {100, 100, 0};
    under->size = {100, 100};
    under->AddComponent<Engine::Button>()->AddListener([&] { ++below; });
    auto* panel = canvas->CreateChild("Panel");
    // Same place and size as Under but created later, so Panel lies on top and takes the click.
    panel->localPosition = {100, 100, 0};
    panel->size = {100, 100};
    panel->AddComponent<Engine::Button>()->AddListener([&] { ++parentClicks; });
    // A label on top that takes no input: the click falls through to the panel under it.
    auto* label = panel->CreateChild("Label");
    label->size = {50, 50};
    label->AddComponent<Engine::TextLabel>()->text = "x";
  });
  t.runner.Click("Canvas/Panel/Label");
  EXPECT_EQ(parentClicks, 1);
  // Bubbling goes up through parents only; Under is a sibling and gets nothing.
  EXPECT_EQ(below, 0);
  scene.Find("Canvas/Panel")->SetActive(false);
  // With Panel hidden, the same spot now reaches Under.
  t.runner.ClickAt({100, 100});
  EXPECT_EQ(below, 1);
  t.runner.ClickAt({300, 300});  // nothing there
  EXPECT_EQ(below, 1);
  // A picture made a pointer target after it was added blocks what lies beneath it.
  auto* cover = scene.Find("Canvas")->CreateChild("Cover");
  cover->localPosition = {100, 100, 0};
  cover->size = {200, 200};
  cover->AddComponent<Engine::Image>()->blocksPointer = true;
  t.runner.ClickAt({100, 100});
  // Cover has no listener, yet it swallows the click, so the count stays at 1.
  EXPECT_EQ(below, 1);
}

TEST(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  TestGame t;
  t.game.RegisterScene(1, [](Engine::Scene& s) { s.CreateObject("Second"); });
  t.Load([](Engine::Scene& s) { s.CreateObject("First"); });
  auto op = t.game.LoadSceneAsync(1);
  op->activationAllowed = false;
  EXPECT_FLOAT_EQ(op->Progress(), 0);
  // More frames than the load needs, to show that it holds at 0.9 rather than passing through it.
  t.runner.Step(3);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  // The old scene stays active and intact while the new one is held back.
  EXPECT_NE(t.game.ActiveScene().Find("First"), nullptr);
  op->activationAllowed = true;
  t.runner.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(t.game.ActiveScene().Index(), 1);
  EXPECT_NE(t.game.ActiveScene().Find("Second"), nullptr);
}

TEST(SceneLoadTest, SurvivorKeepsRunningAcrossSceneChanges) {
  TestGame t;
  t.game.RegisterScene(1, [](Engine::Scene& s) { s.CreateObject("Other"); });
  t.Load([](Engine::Scene& s) {
    auto* keep = s.CreateObject("Keeper");
    keep->AddComponent<Counted>();
    // Moves the object into the persistent scene, out of reach of the scene change that removes
    // the rest.
    s.GetGame().KeepAcrossScenes(keep);
  });
  Engine::Ref<Engine::SceneObject> keeper = t.runner.Find("Keeper");
  t.game.LoadScene(1);
  t.runner.Step();
  EXPECT_EQ(t.game.ActiveScene().Index(), 1);
  // An ASSERT, since the next check dereferences the Ref.
  ASSERT_TRUE(keeper);
  // Compares addresses: it must be the persistent scene itself.
  EXPECT_EQ(&keeper->GetScene(), &t.game.PersistentScene());
}

class Flagged : public Engine::Component {};

TEST(AnimatorTest, AttackClipConsumesItsFlagWhenItStarts) {
  TestGame t;
  Engine::Scene& scene = t.Load([](Engine::Scene& s) {
    auto* o = s.CreateObject("Figure");
    o->AddComponent<Engine::Image>();
    auto* anim = o->AddComponent<Engine::Animator>();
    auto idle = s.GetGame().Assets().GetPicture("Art/Fighter/fighter_idle.svg");
    auto walk = s.GetGame().Assets().GetPicture("Art/Fighter/fighter_walk.svg");
    auto hit = s.GetGame().Assets().GetPicture("Art/Fighter/fighter_attack_1.svg");
    anim->clips = {
        {"idle", {idle}}, {"walk", {walk}, 0.1f, true, "isMoving"}, {"attack", {hit}, 0.2f, false, "", "attack", true}};
  });
  auto* anim = scene.Find("Figure")->GetComponent<Engine::Animator>();
  anim->SetBool("isMoving", true);
  t.runner.Step();
  EXPECT_EQ(anim->CurrentClip(), "walk");
  // Set through FlagId but read back by name below; both reach the same flag.
  anim->SetBool(Engine::Animator::FlagId("attack"), true);
  t.runner.Step();
  EXPECT_EQ(anim->CurrentClip(), "attack");
  EXPECT_FALSE(anim->GetBool("attack"));  // taken up by the clip
  t.runner.RunFor(0.3);
  // After 0.3 s the 0.2 s attack is over. Its flag was used up, so it does not restart, and
  // "isMoving" is still true, which brings back "walk" rather than "idle".
  EXPECT_EQ(anim->CurrentClip(), "walk");
}

}  // namespace
