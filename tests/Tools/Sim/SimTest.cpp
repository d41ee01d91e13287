// The balance simulator: runs are reproducible from their seed, worker processes change nothing
// in the summary, the bots reach the ends of a run through the player's taps, and a campaign
// banks its world money and spends it on equipment between runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tools/Sim/Simulation.h"
#include "Tools/Sim/Summary.h"
#include "Tools/Sim/Workers.h"

namespace {

using Tools::Sim::RunResult;
using Tools::Sim::SimOptions;
using Tools::Sim::Simulation;
using Tools::Sim::Summary;
using Tools::Sim::Workers;

std::string SummaryOf(const SimOptions& options, int workers) {
  Simulation sim(options);
  return Summary::Of(Workers::PlayAll(sim, options.runs, workers)).Json(options);
}

TEST(Sim, SameSeedSameSummaryWhateverTheWorkers) {
  SimOptions options;
  options.runs = 12;
  options.seed = 7;
  const std::string one = SummaryOf(options, 1);
  EXPECT_EQ(one, SummaryOf(options, 1));
  EXPECT_EQ(one, SummaryOf(options, 3));
  options.seed = 8;
  EXPECT_NE(one, SummaryOf(options, 1));
}

TEST(Sim, EveryRunEndsAtAPanelThroughTheTaps) {
  for (const char* policy : {"greedy", "random"}) {
    SCOPED_TRACE(policy);
    SimOptions options;
    options.policy = policy;
    Simulation sim(options);
    for (int unit = 0; unit < 8; ++unit) {
      std::vector<RunResult> runs = sim.PlayUnit(unit);
      ASSERT_EQ(runs.size(), 1u);
      const RunResult& r = runs[0];
      EXPECT_FALSE(r.stuck) << r.cause;
      EXPECT_GT(r.turns, 0);
      EXPECT_EQ(r.curve.size(), static_cast<size_t>(r.turns));
      EXPECT_GE(r.levelReached, 1);
      EXPECT_LE(r.levelReached, r.levels);
      // A lost run names the level and the enemy; a won one went through every level.
      if (r.won) {
        EXPECT_EQ(r.levelReached, r.levels);
      } else {
        EXPECT_EQ(r.cause.rfind("level " + std::to_string(r.levelReached) + ": ", 0), 0u) << r.cause;
      }
    }
  }
}

TEST(Sim, ARunPlaysTheSameAloneAsAfterOthers) {
  SimOptions options;
  options.seed = 3;
  Simulation first(options);
  const std::string alone = Workers::Encode(5, first.PlayUnit(5)[0]);
  Simulation second(options);
  for (int unit = 0; unit < 5; ++unit) second.PlayUnit(unit);
  EXPECT_EQ(alone, Workers::Encode(5, second.PlayUnit(5)[0]));
}

TEST(Sim, ARunSurvivesTheWayToAWorkerAndBack) {
  RunResult r;
  r.world = 2;
  r.attempt = 3;
  r.seed = 1234567890123ull;
  r.won = true;
  r.levelReached = 8;
  r.levels = 8;
  r.turns = 2;
  r.frames = 999;
  r.bankBefore = 10;
  r.bankAfter = 310;
  r.equipment = {1, 0, 2};
  r.curve = {{1, 10, 5}, {2, 40, -3}};
  r.cause = "level 3: wolf and more";
  int unit = 0;
  RunResult back;
  ASSERT_TRUE(Workers::Decode(Workers::Encode(17, r), unit, back));
  EXPECT_EQ(unit, 17);
  EXPECT_EQ(Workers::Encode(17, back), Workers::Encode(17, r));
  EXPECT_FALSE(Workers::Decode("3 1 garbage", unit, back));
}

TEST(Sim, ACampaignBanksItsMoneyAndBuysEquipmentBetweenRuns) {
  SimOptions options;
  options.campaign = true;
  options.lastWorld = 2;
  options.attempts = 6;
  options.seed = 2;
  options.save.SetBank(1000);  // enough for a few levels before the first run
  Simulation sim(options);
  std::vector<RunResult> runs = sim.PlayUnit(0);
  ASSERT_GE(runs.size(), 2u);
  EXPECT_LT(runs[0].bankBefore, 1000);  // bought before the first run
  for (size_t i = 1; i < runs.size(); ++i) {
    // What one run banked is there when the next is entered, less what went on equipment.
    const RunResult& before = runs[i - 1];
    const RunResult& now = runs[i];
    int levelsBefore = 0, levelsNow = 0;
    for (int l : before.equipment) levelsBefore += l;
    for (int l : now.equipment) levelsNow += l;
    EXPECT_GE(levelsNow, levelsBefore);
    if (levelsNow == levelsBefore) {
      EXPECT_EQ(now.bankBefore, before.bankAfter);
    }
    if (now.bankBefore < before.bankAfter) {
      EXPECT_GT(levelsNow, levelsBefore);
    }
    EXPECT_EQ(now.world, before.won ? before.world + 1 : before.world);
  }
  int bought = 0;
  for (int l : runs.back().equipment) bought += l;
  EXPECT_GT(bought, 0) << "no equipment was bought in " << runs.size() << " runs";
}

TEST(Sim, AWorldThatDoesNotExistIsRefused) {
  SimOptions options;
  options.world = 99;
  EXPECT_THROW(Simulation{options}, std::runtime_error);
  options.world = 1;
  options.policy = "lucky";
  EXPECT_THROW(Simulation{options}, std::runtime_error);
}

}  // namespace
