// Frames at rest: with nothing to do, the frame loop passes over whole frames, and the game that
// comes out is the one that runs every frame whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/FixedStepLoop.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Engine::FixedStepLoop;

// Walks 30 units at 60 a second once told to, then stands (at rest).
class Walker : public Engine::Component {
 public:
  std::vector<std::string>* trace = nullptr;
  bool walking = false;
  void OnUpdate(float dt) override {
    if (!walking) return;
    Object().localPosition.x += 60 * dt;
    if (Object().localPosition.x >= 30) {
      walking = false;
      trace->push_back(std::to_string(GetGame().FrameCount()) + " stood");
    }
  }
  bool AtRest() const override { return !walking; }
};

// Shows the walker's place: it follows, so it is at rest whenever the walker is.
class Follower : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> walker;
  Engine::Ref<Engine::TextLabel> label;
  void OnUpdate(float) override {
    const std::string now = std::to_string(static_cast<int>(walker->localPosition.x));
    if (label->text != now) label->text = now;
  }
  bool AtRest() const override { return true; }
};

// A frame count and the game's clock in the trace, at a sequence's waking or a click.
std::string At(Engine::Game& g, const char* what) {
  return std::to_string(g.FrameCount()) + " " + what + " t=" + std::to_string(g.Time());
}

Engine::Sequence Timers(Engine::Game& g, std::vector<std::string>& trace, Engine::Ref<Walker> walker) {
  co_await Engine::Wait{1.25};
  trace.push_back(At(g, "timer"));
  if (walker) walker->walking = true;
  co_await Engine::Wait{2};
  trace.push_back(At(g, "second timer"));
}

struct Played {
  std::vector<std::string> trace;
  std::vector<std::string> labels;  // after each frame
  uint64_t worked = 0;
};

// Ten seconds of frames; a click on the button at frame 300 starts the walker again.
Played Play(bool rest) {
  Played run;
  TestGame t;
  t.game.SetRestWhenIdle(rest);
  Engine::Scene& scene = t.Load([&](Engine::Scene& s) {
    Engine::SceneObject* w = s.CreateObject("Walker");
    auto* walker = w->AddComponent<Walker>();
    walker->trace = &run.trace;
    Engine::SceneObject* canvas = s.CreateObject("Canvas", nullptr, Engine::Space::Canvas);
    Engine::SceneObject* text = canvas->CreateChild("Place");
    auto* follower = text->AddComponent<Follower>();
    follower->walker = w;
    follower->label = text->AddComponent<Engine::TextLabel>();
    Engine::SceneObject* b = canvas->CreateChild("Button");
    b->size = {100, 100};
    b->AddComponent<Engine::Button>()->AddListener([&run, &game = t.game, w] {
      run.trace.push_back(At(game, "clicked"));
      w->localPosition.x = 0;
      w->GetComponent<Walker>()->walking = true;
    });
  });
  Engine::SceneObject* walker = scene.Find("Walker");
  walker->GetComponent<Walker>()->StartSequence(Timers(t.game, run.trace, walker->GetComponent<Walker>()));
  for (int frame = 1; frame <= 600; ++frame) {
    if (frame == 300) t.runner.Click("Button");
    t.game.Frame(FixedStepLoop::kStep);
    run.labels.push_back(scene.Find("Canvas/Place")->GetComponent<Engine::TextLabel>()->text);
  }
  run.worked = t.game.WorkedFrames();
  return run;
}

TEST(FrameRest, FramesPassedOverAtRestGiveTheSameGame) {
  const Played whole = Play(false), resting = Play(true);
  EXPECT_EQ(whole.worked, 600u + 1u) << "every frame runs whole when rest is off";
  EXPECT_LT(resting.worked, 200u) << "most of the ten seconds is at rest";
  EXPECT_EQ(resting.trace, whole.trace);
  EXPECT_EQ(resting.labels, whole.labels) << "the follower shows each place in the same frame";
  ASSERT_EQ(whole.trace.size(), 5u);
  EXPECT_EQ(whole.labels.back(), "30");
}

TEST(FrameRest, TheLoopTakesEveryStepASleepLetPileUpAndInputComesAfterThem) {
  TestGame t;
  t.game.SetRestWhenIdle(true);
  t.Load([](Engine::Scene& s) {
    s.CreateObject("Canvas", nullptr, Engine::Space::Canvas)->AddComponent<Engine::Button>()->Object().size = {100,
                                                                                                               100};
  });
  FixedStepLoop loop;
  const double start = 50;
  double now = start;
  for (int i = 0; i < 10; ++i, now += FixedStepLoop::kStep) loop.Advance(t.game, now);
  ASSERT_TRUE(t.game.Resting());
  // Three seconds asleep: every step is taken (none dropped, more than one turn's cap), the clocks
  // where a loop awake all along would have them.
  now += 3;
  const int64_t due = loop.Steps() + static_cast<int64_t>(3 / FixedStepLoop::kStep);
  EXPECT_GT(loop.TakeRestingSteps(t.game, now), FixedStepLoop::kMaxBacklogSteps);
  EXPECT_NEAR(static_cast<double>(loop.Steps()), static_cast<double>(due), 1);
  EXPECT_EQ(loop.DroppedSeconds(), 0);
  EXPECT_NEAR(t.game.Time(), now - start, FixedStepLoop::kStep);
  // Input that woke the loop is for the step after now: none is taken for it yet.
  t.game.QueueKey();
  EXPECT_FALSE(t.game.Resting());
  EXPECT_EQ(loop.TakeRestingSteps(t.game, now + 1), 0);
  EXPECT_EQ(loop.Advance(t.game, now + FixedStepLoop::kStep), 1);
  EXPECT_FALSE(t.game.Resting()) << "a frame with input runs whole";
}

}  // namespace
