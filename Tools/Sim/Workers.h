// Workers: plays the units of a simulation one after the other, or spread over worker threads,
// unit k going to worker k mod n; each worker plays its own games on its own asset store. The
// results come back in unit order whatever the number of workers, so the summary does not
// depend on it.
#pragma once
#include <string>
#include <vector>

#include "Tools/Sim/RunResult.h"

namespace Tools::Sim {

class Simulation;

class Workers {
 public:
  // Throws when a worker fails (which worker, and what it threw).
  static std::vector<RunResult> PlayAll(Simulation& sim, int units, int workers);

  // One run as a line of text and back (two plays of a run compare by it).
  static std::string Encode(int unit, const RunResult& run);
  static bool Decode(const std::string& line, int& unit, RunResult& run);
};

}  // namespace Tools::Sim
