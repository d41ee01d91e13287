/*
 * Derives a run's times from its counters: 10 taps and 2 videos add 75 s to the frames' time.
 */
#include "Tools/Sim/RunResult.h"

#include "Engine/FixedStepLoop.h"

namespace Tools::Sim {

double RunResult::GameSeconds() const {
  return static_cast<double>(frames) * static_cast<double>(Engine::FixedStepLoop::kStep) + videos * kVideoSeconds;
}

double RunResult::PersonSeconds() const { return GameSeconds() + taps * kThinkSeconds; }

}  // namespace Tools::Sim
