// Workers: plays the units of a simulation in this process or spread over worker processes
// (fork), unit k going to worker k mod n. The results come back in unit order whatever the
// number of workers, so the summary does not depend on it.
#pragma once
#include <string>
#include <vector>

#include "Tools/Sim/RunResult.h"

namespace Tools::Sim {

class Simulation;

class Workers {
 public:
  // Throws when a worker fails (its exit status and what it said).
  static std::vector<RunResult> PlayAll(Simulation& sim, int units, int workers);

  // One run as a line of text and back (what a worker sends to the parent).
  static std::string Encode(int unit, const RunResult& run);
  static bool Decode(const std::string& line, int& unit, RunResult& run);
};

}  // namespace Tools::Sim
