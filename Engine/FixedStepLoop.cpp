#include "Engine/FixedStepLoop.h"

#include <algorithm>
#include <cmath>

#include "Engine/Game.h"

namespace Engine {

namespace {
constexpr double kStepSeconds = FixedStepLoop::kStep;
}

// The first step is due at the origin itself, hence the + 1: 0.04 s later 2.4 steps have passed
// and 3 are due.
int64_t FixedStepLoop::Due(double now) const {
  // Counted from the origin rather than summed turn by turn, so no rounding piles up.
  return static_cast<int64_t>(std::floor((now - origin_) / kStepSeconds)) + 1;
}

int FixedStepLoop::Advance(Game& game, double now, const std::function<void()>& beforeStep) {
  if (!started_) {
    started_ = true;
    origin_ = now;
    taken_ = 0;
    dropped_ = 0;
  }
  int steps = TakeRestingSteps(game, now, beforeStep);
  int64_t backlog = Due(now) - taken_;
  if (backlog > kMaxBacklogSteps) {
    int64_t skip = backlog - kMaxBacklogSteps;
    origin_ += static_cast<double>(skip) * kStepSeconds;
    dropped_ += skip;
    backlog = kMaxBacklogSteps;
  }
  const int worked = static_cast<int>(std::clamp<int64_t>(backlog, 0, kMaxStepsPerAdvance));
  for (int i = 0; i < worked; ++i) {
    // A replay watched fast runs several rule steps in one step of the wall clock.
    for (int k = 0; k < game.StepsPerTick(); ++k) {
      if (beforeStep) beforeStep();
      game.Frame(kStep);
    }
    ++taken_;
  }
  return steps + worked;
}

int FixedStepLoop::TakeRestingSteps(Game& game, double now, const std::function<void()>& beforeStep) {
  if (!started_) return 0;
  // Frames at rest only move the clocks on: all that a sleep let pile up are taken, none dropped,
  // as a loop awake every step would have taken them.
  int steps = 0;
  while (taken_ < Due(now) && game.Resting()) {
    if (beforeStep) beforeStep();
    game.Frame(kStep);
    ++taken_;
    ++steps;
  }
  return steps;
}

double FixedStepLoop::UntilNextStep(double now) const {
  if (!started_) return 0;
  double next = origin_ + static_cast<double>(taken_) * kStepSeconds;  // when step taken_ + 1 is due
  return std::max(0.0, next - now);
}

}  // namespace Engine
