// FixedStepLoop: runs the rules in fixed steps that follow wall time, whatever the rate at which
// frames are presented, so a seeded run plays the same in the window, in the tests and in tools.
// A host calls Advance once per turn of its loop (the desktop window after its wait, a browser
// once per animation frame) with a steady clock; Advance takes every step that is due. Step k
// (counting from 1) is due (k - 1) steps after the first Advance, so N seconds of wall time give
// the same steps at 30, 60 or 144 frames a second. A stall is caught up a few steps a turn; wall
// time beyond a second of backlog (a breakpoint, a dragged window) is dropped, so a slow
// machine never falls into ever longer turns.
#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

class Game;

class FixedStepLoop {
 public:
  // The same step as the headless backend's default frame time.
  static constexpr float kStep = 1.0f / 60.0f;
  static constexpr int64_t kMaxStepsPerAdvance = 8;
  static constexpr int64_t kMaxBacklogSteps = 60;

  // Forgets the clock: the next Advance takes its first step at once.
  void Restart() { started_ = false; }
  // Takes the steps due at wall time `now` (seconds of any steady clock, never going back), at
  // most kMaxStepsPerAdvance of them besides those the game passes over at rest (all of which
  // are taken), and answers how many. `beforeStep` runs before each step
  // (tests script their input there).
  int Advance(Game& game, double now, const std::function<void()>& beforeStep = {});
  // Takes only the steps due by `now` that the game passes over at rest (while Resting()): a
  // window that slept calls it before it reads the input that woke it, so that input is routed
  // in the step after `now`, as it is when the loop wakes every step.
  int TakeRestingSteps(Game& game, double now, const std::function<void()>& beforeStep = {});
  // Seconds of wall time from `now` until the next step is due; 0 when one is due already.
  double UntilNextStep(double now) const;
  // Steps taken since the last Restart.
  int64_t Steps() const { return taken_; }
  // Wall time dropped since the last Restart because the backlog was full.
  double DroppedSeconds() const { return dropped_ * static_cast<double>(kStep); }

 private:
  int64_t Due(double now) const;

  bool started_ = false;
  double origin_ = 0;  // wall time at which the first step was due
  int64_t taken_ = 0;
  int64_t dropped_ = 0;  // steps' worth of wall time skipped
};

}  // namespace Engine
