// The window's step loop on a fake clock: the rules take the same fixed steps whatever the rate
// at which frames are presented.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Engine/FixedStepLoop.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Engine::FixedStepLoop;

constexpr double kStart = 1000.25;  // a steady clock reads anything at start
constexpr double kSeconds = 10;

struct Presentation {
  std::string name;
  // Wall time of the next presented frame after `t`.
  std::function<double(double t)> next;
};

std::vector<Presentation> Presentations() {
  auto every = [](double fps) { return [fps](double t) { return t + 1.0 / fps; }; };
  auto rng = std::make_shared<std::mt19937>(7);
  auto stalled = std::make_shared<bool>(false);
  return {
      {"30 fps", every(30)},
      {"60 fps", every(60)},
      {"144 fps", every(144)},
      {"60 fps with a 0.5 s stall",
       [stalled](double t) {
         if (t < kStart + 3 || *stalled) return t + 1.0 / 60;
         *stalled = true;
         return t + 0.5;
       }},
      {"jittery, 4 to 45 ms",
       [rng](double t) { return t + std::uniform_real_distribution<double>(0.004, 0.045)(*rng); }},
  };
}

TEST(FixedStepLoop, WallTimeGivesTheSameStepsAtEveryPresentationRate) {
  std::vector<int64_t> steps;
  for (const Presentation& p : Presentations()) {
    SCOPED_TRACE(p.name);
    TestGame t;
    t.Load([](Engine::Scene&) {});
    FixedStepLoop loop;
    double now = kStart;
    int mostInOneFrame = 0;
    while (true) {
      int taken = loop.Advance(t.game, now);
      mostInOneFrame = std::max(mostInOneFrame, taken);
      ASSERT_EQ(t.game.DeltaTime(), FixedStepLoop::kStep);
      double next = p.next(now);
      if (next > kStart + kSeconds) break;
      now = next;
    }
    // Whatever fraction of a frame is left at the end is at most one step short.
    loop.Advance(t.game, kStart + kSeconds);
    EXPECT_LE(mostInOneFrame, FixedStepLoop::kMaxStepsPerAdvance);
    EXPECT_EQ(loop.Steps(), static_cast<int64_t>(t.game.FrameCount()));
    EXPECT_EQ(loop.DroppedSeconds(), 0) << "a half-second stall is caught up, not dropped";
    EXPECT_NEAR(t.game.Time(), kSeconds, FixedStepLoop::kStep * 1.01) << "game time follows wall time";
    steps.push_back(loop.Steps());
  }
  for (int64_t s : steps) EXPECT_EQ(s, steps[0]);
  EXPECT_NEAR(static_cast<double>(steps[0]), kSeconds * 60, 1);
}

TEST(FixedStepLoop, AStallIsCaughtUpAFewStepsAFrameAndBeyondASecondDropped) {
  TestGame t;
  t.Load([](Engine::Scene&) {});
  FixedStepLoop loop;
  EXPECT_EQ(loop.Advance(t.game, kStart), 1) << "the first step is taken at once";
  EXPECT_EQ(loop.Advance(t.game, kStart), 0);

  // Half a second without a frame: 30 steps owed, taken over the next frames.
  double now = kStart + 0.5;
  std::vector<int> perFrame;
  for (int i = 0; i < 6; ++i, now += 1.0 / 60) perFrame.push_back(loop.Advance(t.game, now));
  EXPECT_EQ(perFrame, (std::vector<int>{8, 8, 8, 8, 1, 1}));
  EXPECT_EQ(loop.DroppedSeconds(), 0);

  // Four seconds of nothing (a breakpoint): one second is caught up, the rest is dropped.
  uint64_t before = t.game.FrameCount();
  now += 4;
  int caughtUp = 0;
  for (int i = 0; i < 10; ++i) caughtUp += loop.Advance(t.game, now);
  EXPECT_EQ(caughtUp, FixedStepLoop::kMaxBacklogSteps);
  EXPECT_EQ(t.game.FrameCount(), before + caughtUp);
  EXPECT_NEAR(loop.DroppedSeconds(), 3, 2.5 * FixedStepLoop::kStep);
  EXPECT_NEAR(t.game.Time() + loop.DroppedSeconds(), now - kStart, FixedStepLoop::kStep)
      << "game time follows wall time, less what was dropped";
  EXPECT_EQ(loop.Advance(t.game, now + 1.0 / 60), 1) << "then back to one step a frame";
}

TEST(FixedStepLoop, TheWaitEndsWhenTheNextStepIsDue) {
  TestGame t;
  t.Load([](Engine::Scene&) {});
  FixedStepLoop loop;
  EXPECT_EQ(loop.UntilNextStep(kStart), 0) << "before the first step, nothing to wait for";
  loop.Advance(t.game, kStart + 0.004);
  double wait = loop.UntilNextStep(kStart + 0.004);
  EXPECT_NEAR(wait, FixedStepLoop::kStep, 1e-9);
  EXPECT_EQ(loop.Advance(t.game, kStart + 0.004 + wait * 0.99), 0);
  EXPECT_EQ(loop.Advance(t.game, kStart + 0.004 + wait + 1e-6), 1);
  // Woken early by an event: the rest of the wait remains.
  loop.Advance(t.game, kStart + 0.03);
  EXPECT_NEAR(loop.UntilNextStep(kStart + 0.03), 0.004 + 2 * FixedStepLoop::kStep - 0.03, 1e-9);
  EXPECT_EQ(loop.UntilNextStep(kStart + 1), 0) << "overdue";

  // A restart (a new run of the window's loop) starts the clock again at its first call.
  loop.Restart();
  EXPECT_EQ(loop.Advance(t.game, kStart + 50), 1);
  EXPECT_EQ(loop.Steps(), 1);
}

}  // namespace
