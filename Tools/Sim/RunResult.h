// RunResult: what one run of a world left behind, as the simulator reports it: the outcome, how
// far it got, how long it took and the fighter's money and attribute turn by turn.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tools::Sim {

// The fighter as the move button came back, before the press.
struct TurnSample {
  int level = 0;
  int money = 0;
  int attribute = 0;
};

struct RunResult {
  int world = 0;
  int attempt = 0;  // campaigns: the attempt at this world, 1 for the first
  uint64_t seed = 0;
  bool won = false;
  bool stuck = false;    // neither panel opened in time: a fault of the game or of the bot
  int levelReached = 0;  // 1-based level of the last enemy fought
  int levels = 0;        // the world's enemy count
  int turns = 0;         // presses of the move button
  int propsUsed = 0;
  int upgrades = 0;
  int revives = 0;
  uint64_t frames = 0;         // scene 1 to the end of the run, every frame stepped
  std::string cause;           // of a defeat: "level N: enemy"; "stuck: ..." when stuck
  int bankBefore = 0;          // banked world money as the run was entered
  int bankAfter = 0;           // and once the run's money was banked
  std::vector<int> equipment;  // levels as the run was entered, by equipment position
  std::vector<TurnSample> curve;

  double GameSeconds() const;
};

}  // namespace Tools::Sim
