// RunResult: what one run of a world left behind, as the simulator reports it: the outcome, how
// far it got, how long it took and the fighter's money and attribute turn by turn.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tools::Sim {

// The fighter as the move button came back, before the press.
struct TurnSample {
  int level = 0;
  int money = 0;
  int attribute = 0;
  int enemyAttack = 0;
  int enemyHp = 0;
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
  int propsUsed = 0;     // props that took effect (a tap on a prop that cannot act now is not one)
  int propTaps = 0;      // taps on props, whether they acted or not
  int propsTaken = 0;    // from the rewards, bought or had for a video in the shop
  int upgrades = 0;      // slot upgrades paid for
  int revives = 0;
  int videos = 0;                             // rewarded videos watched: revives, shop offers, equipment levels
  int taps = 0;                               // every tap of the run, the panels' and the world select's included
  int moneySpent = 0;                         // run money paid for upgrades and in the shop
  int moneyEnd = 0;                           // run money left when the run ended
  std::map<std::string, int> upgradesByKind;  // slot value kind -> upgrades paid for
  uint64_t frames = 0;                        // scene 1 to the end of the run, every frame stepped
  std::string cause;                          // of a defeat: "level N: enemy"; "stuck: ..." when stuck
  int bankBefore = 0;                         // banked world money as the run was entered
  int bankAfter = 0;                          // and once the run's money was banked
  std::vector<int> equipment;                 // levels as the run was entered, by equipment position
  std::vector<TurnSample> curve;

  // The frames stepped, plus each video's length (the simulated video pays at once).
  double GameSeconds() const;
  // A person's time for the run: game time at 1x, 1.5 s of thinking before each tap, the videos.
  double PersonSeconds() const;
  // Run money earned: what was spent and what was left, less the 10 of the start.
  int MoneyEarned() const { return moneySpent + moneyEnd - 10; }

  static constexpr double kVideoSeconds = 30;
  static constexpr double kThinkSeconds = 1.5;
};

}  // namespace Tools::Sim
