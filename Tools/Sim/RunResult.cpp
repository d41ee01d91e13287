/*
 * Game time is frames stepped times the fixed step, not wall time.
 */
#include "Tools/Sim/RunResult.h"

#include "Engine/FixedStepLoop.h"

namespace Tools::Sim {

double RunResult::GameSeconds() const {
  return static_cast<double>(frames) * static_cast<double>(Engine::FixedStepLoop::kStep);
}

}  // namespace Tools::Sim
