// Summary: the runs of each world boiled down for a designer: win rate, how far runs got, how
// long they took, the fighter's money and attribute turn by turn and level by level, and what
// ended the runs that were lost. Written as JSON; the same runs give the same text, byte for byte.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Tools/Sim/RunResult.h"

namespace Tools::Sim {

struct SimOptions;

struct Stat {
  double mean = 0;
  double sd = 0;  // standard deviation of the values
  int min = 0, p10 = 0, median = 0, p90 = 0, max = 0;
};

// The mean of a number at each step, over the runs that got that far.
struct Curve {
  std::vector<double> mean;
  std::vector<int> p10, p90;
  std::vector<int> runs;  // how many runs reached the step
};

struct WorldSummary {
  int world = 0;
  int runs = 0, wins = 0, stuck = 0, levels = 0;
  double winRate = 0;
  Stat levelReached, turns, turnsOfWins, gameSeconds, bankEarned, revives, upgrades, propsUsed;
  Stat propTaps, propsTaken, videos, taps, moneyEarned, moneySpent;
  Stat personSeconds, personSecondsOfWins, gameSecondsOfWins;  // a person's time (game time, thinking, videos)
  double unspentOfWins = 0;                      // share of a won run's money never spent (all won runs together)
  std::map<std::string, double> upgradesByKind;  // mean upgrades a run, by slot value kind
  std::vector<int> levelHistogram;               // [l]: runs that ended at level l + 1
  std::vector<int> lostAtLevel;                  // [l]: runs lost at level l + 1
  Curve attributeOfWins, attributeOfLosses;      // the attribute at each turn, won and lost runs apart
  Curve enemyAttackByLevel, enemyHpByLevel;      // the enemy as each level began
  Curve moneyByTurn, attributeByTurn;            // at each press of the move button, while at least
                                                 // 5 % of the runs (and 5) are still going
  Curve moneyByLevel, attributeByLevel;          // at the first press of each level
  std::map<std::string, int> causes;             // of the runs not won
  std::vector<double> equipmentAtEntry;          // mean level by equipment position
  Stat attemptsToClear;                          // campaigns: attempts of the runs that cleared the world
};

struct Summary {
  std::vector<WorldSummary> worlds;
  int runs = 0;
  double gameSeconds = 0;

  static Summary Of(const std::vector<RunResult>& runs, int turnCap = 150);
  std::string Json(const SimOptions& options) const;
  // One run as a line of JSON (the --runs-out file).
  static std::string RunLine(const RunResult& run, const std::string& policy);
};

}  // namespace Tools::Sim
