// Simulation: plays the runs the options ask for, each on a fresh game of the real scenes over
// the headless backend (no window, no sound device), an in-memory store holding the starting
// save, and rewarded videos that always pay. A unit of work is one run of a world, or one whole
// campaign; each is reproducible from its own seed, whatever else ran before it in the process.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Assets.h"
#include "Tools/Sim/RunResult.h"
#include "Tools/Sim/StartingSave.h"

namespace Tools::Sim {

struct SimOptions {
  int world = 1;
  int runs = 100;  // runs of the world, or campaigns
  uint64_t seed = 1;
  // A run's own seed (a player's seed text read back): every unit is played from it.
  std::optional<uint64_t> runSeed;
  std::string policy = "greedy";
  bool campaign = false;  // worlds 1..lastWorld in order, banking and buying equipment between runs
  int lastWorld = 8;
  int attempts = 20;  // campaigns: runs of one world before the campaign gives up on it
  int workers = 1;
  // Another copy of the records: a folder laid out like Assets/Resources (its folders replace the
  // shipped ones whole), or a whole Assets folder; empty for the shipped records.
  std::string assets;
  StartingSave save;
};

class Simulation {
 public:
  explicit Simulation(const SimOptions& options);
  ~Simulation();

  // The seed of unit `index` (a run or a campaign).
  uint64_t UnitSeed(int index) const;
  // Plays unit `index`: one run, or every run of one campaign in order.
  std::vector<RunResult> PlayUnit(int index);
  // The same on a store of the worker's own (see NewAssets): the same runs as PlayUnit(index).
  std::vector<RunResult> PlayUnit(int index, Engine::AssetStore& assets) const;
  // A store of the records as this simulation reads them, for one worker: a store caches what
  // it loads, so two games playing at the same time never share one.
  std::unique_ptr<Engine::AssetStore> NewAssets() const;

 private:
  void SetUp(Engine::AssetStore& assets) const;

  const SimOptions& options_;
  Engine::AssetStore assets_;
  int worldCount_ = 0;
};

}  // namespace Tools::Sim
