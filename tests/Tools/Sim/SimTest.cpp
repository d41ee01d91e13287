// The balance simulator: runs are reproducible from their seed, worker processes change nothing
// in the summary, the bots reach the ends of a run through the player's taps, and a campaign
// banks its world money and spends it on equipment between runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tools/Sim/Compare.h"
#include "Tools/Sim/Simulation.h"
#include "Tools/Sim/Summary.h"
#include "Tools/Sim/Switches.h"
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
  for (const char* policy : {"greedy", "random", "expert", "expert+no-revive+never-upgrade=Add"}) {
    SCOPED_TRACE(policy);
    SimOptions options;
    options.policy = policy;
    options.runs = 12;
    options.seed = 7;
    const std::string one = SummaryOf(options, 1);
    EXPECT_EQ(one, SummaryOf(options, 1));
    EXPECT_EQ(one, SummaryOf(options, 3));
    options.seed = 8;
    EXPECT_NE(one, SummaryOf(options, 1));
  }
}

// The better player wins more of world 1: the expert more than the greedy player, the greedy one
// more than the random tapper. Far apart enough that a few hundred runs tell them apart.
TEST(Sim, TheExpertBeatsTheGreedyPlayerWhoBeatsTheRandomOne) {
  auto rate = [](const char* policy) {
    SimOptions options;
    options.policy = policy;
    options.runs = 100;
    Simulation sim(options);
    Summary s = Summary::Of(Workers::PlayAll(sim, options.runs, 1));
    return s.worlds.at(0).winRate;
  };
  const double random = rate("random"), greedy = rate("greedy"), expert = rate("expert");
  EXPECT_GT(greedy, random + 0.1);
  EXPECT_GT(expert, greedy + 0.05);
}

// Each switch keeps the player from its taps, and only from those.
TEST(Sim, SwitchesKeepThePlayerFromTheirTaps) {
  struct Case {
    const char* policy;
    bool (*holds)(const RunResult&);
    const char* what;
  };
  const Case cases[] = {
      {"greedy+no-revive", [](const RunResult& r) { return r.revives == 0; }, "no revive"},
      {"greedy+no-videos", [](const RunResult& r) { return r.videos == 0 && r.revives == 0; }, "no video"},
      {"greedy+no-props", [](const RunResult& r) { return r.propTaps == 0 && r.propsUsed == 0; }, "no prop tapped"},
      {"greedy+never-upgrade=Add", [](const RunResult& r) { return r.upgradesByKind.count("Add") == 0; },
       "no Add upgraded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.policy);
    SimOptions options;
    options.policy = c.policy;
    Simulation sim(options);
    int upgrades = 0;
    for (int unit = 0; unit < 6; ++unit) {
      RunResult r = sim.PlayUnit(unit).at(0);
      EXPECT_FALSE(r.stuck) << r.cause;
      EXPECT_TRUE(c.holds(r)) << c.what;
      EXPECT_LE(r.propsUsed, r.propTaps);
      upgrades += r.upgrades;
    }
    EXPECT_GT(upgrades, 0);  // the rest of the play goes on
  }
  // Without switches the same player does watch videos and does upgrade Add.
  SimOptions options;
  Simulation sim(options);
  int videos = 0, adds = 0;
  for (int unit = 0; unit < 6; ++unit) {
    RunResult r = sim.PlayUnit(unit).at(0);
    videos += r.videos;
    adds += r.upgradesByKind.count("Add") ? r.upgradesByKind.at("Add") : 0;
  }
  EXPECT_GT(videos, 0);
  EXPECT_GT(adds, 0);
  options.policy = "greedy+no-such-switch";
  EXPECT_THROW(Simulation{options}, std::runtime_error);
}

TEST(Sim, TheShopAndPropSwitchesBarTheirOffers) {
  using Tools::Sim::Choice;
  using Tools::Sim::ChoiceKind;
  Tools::Sim::SwitchSet set;
  ASSERT_TRUE(set.Add("never-pay"));
  ASSERT_TRUE(set.Add("never-take=AddBuff"));
  ASSERT_TRUE(set.Add("never-take=9"));
  ASSERT_FALSE(set.Add("never-take="));
  auto offer = [](ChoiceKind kind, const char* what, int id) {
    Choice c;
    c.kind = kind;
    c.what = what;
    c.propId = id;
    return c;
  };
  EXPECT_TRUE(set.Bars(offer(ChoiceKind::ShopItem, "ConcreteDice", 1)));
  EXPECT_FALSE(set.Bars(offer(ChoiceKind::ShopVideo, "ConcreteDice", 1)));
  EXPECT_TRUE(set.Bars(offer(ChoiceKind::ShopVideo, "AddBuff", 12)));
  EXPECT_TRUE(set.Bars(offer(ChoiceKind::Reward, "ReduceEnemyAttack", 9)));
  EXPECT_FALSE(set.Bars(offer(ChoiceKind::Reward, "ReduceEnemyAttack", 3)));
  EXPECT_FALSE(set.Bars(offer(ChoiceKind::UseProp, "AddBuff", 12)));  // one already held may be used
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
  r.curve = {{1, 10, 5, 6, 16}, {2, 40, -3, 7, 16}};
  r.cause = "level 3: wolf and more";
  r.upgradesByKind = {{"Add", 3}, {"Multiplication", 1}};
  r.videos = 4;
  r.taps = 77;
  r.moneySpent = 120;
  r.moneyEnd = 30;
  int unit = 0;
  RunResult back;
  ASSERT_TRUE(Workers::Decode(Workers::Encode(17, r), unit, back));
  EXPECT_EQ(unit, 17);
  EXPECT_EQ(Workers::Encode(17, back), Workers::Encode(17, r));
  EXPECT_FALSE(Workers::Decode("3 1 garbage", unit, back));
  // The line a run leaves in the --runs-out file.
  const std::string line = Summary::RunLine(r, "greedy");
  EXPECT_NE(line.find("\"moneyEarned\": 140"), std::string::npos) << line;  // 120 spent + 30 left - the 10 given
  EXPECT_NE(line.find("\"upgradesByKind\": {\"Add\": 3, \"Multiplication\": 1}"), std::string::npos) << line;
  EXPECT_EQ(line.back(), '\n');
  EXPECT_EQ(line.find('\n'), line.size() - 1);
}

// Two summaries side by side: a difference far beyond the intervals is marked, one within them not.
TEST(Sim, TheComparisonMarksOnlyDifferencesBeyondNoise) {
  auto summary = [](int wins, double turns) {
    return "{\"options\": {\"mode\": \"world\", \"world\": 1, \"runs\": 1000, \"seed\": 1, \"policy\": "
           "\"greedy\"}, \"worlds\": [{\"world\": 1, \"runs\": 1000, \"wins\": " +
           std::to_string(wins) + ", \"turns\": {\"mean\": " + std::to_string(turns) + ", \"sd\": 10}}]}";
  };
  const std::string far = Tools::Sim::Compare::Report(summary(300, 40), summary(700, 40.5), "a", "b");
  EXPECT_NE(
      far.find("| 1 | win rate | 30.0 % (27.2 to 32.9) | 70.0 % (67.1 to 72.8) | +40.0 points **beyond noise** |"),
      std::string::npos)
      << far;
  EXPECT_NE(far.find("| 1 | turns | 40.0 (39.4 to 40.6) | 40.5 (39.9 to 41.1) | +0.5 |"), std::string::npos) << far;
  EXPECT_THROW(Tools::Sim::Compare::Report("{}", summary(1, 1), "a", "b"), std::runtime_error);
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
