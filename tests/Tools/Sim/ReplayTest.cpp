// Recorded runs played again: a whole run played by the simulator's player is recorded by the
// fight itself, written to a file, read back and replayed headless to the same end; a damaged or
// foreign file is refused with a reason; other records refuse the replay.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Records/RecordingFile.h"
#include "Assets/Script/Records/RunRecords.h"
#include "Assets/Script/SceneIndex.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/RewardedVideoScriptedProvider.h"
#include "Tools/Sim/Bot.h"
#include "Tools/Sim/Policy.h"
#include "Tools/Sim/Replay.h"
#include "Tools/TestKit/TempFiles.h"

namespace {

using Script::Records::Recording;
using Script::Records::RunEnd;
using Script::Records::RunRecords;

// A game as the simulator makes it, whose runs the fight records as a player's.
struct PlayedGame {
  explicit PlayedGame(Engine::AssetStore& assets) : game(assets, store, media) {
    media.SetGame(&game);
    auto ads = std::make_unique<Engine::RewardedVideoScriptedProvider>(game);
    ads->autoScript = Engine::RewardedVideoScriptedProvider::Auto::Reward;
    game.SetRewardedVideo(std::move(ads));
    Scenes::RegisterAll(game);
  }
  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game;
};

class Replays : public ::testing::Test {
 protected:
  Replays() : assets(RINGFIGHT_ASSET_DIR) { Scenes::RegisterTemplates(assets); }

  // The recording of the first run of world 1 that `policy` wins (or loses), seeds tried in turn.
  std::optional<Recording> RecordedRun(const std::string& policyName, bool won, int* revives = nullptr) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      PlayedGame played(assets);
      played.game.Rand().Seed(seed * 7919);
      Script::KeepFileMgr::Of(played.game).IsReadFile = false;
      played.game.LoadScene(Script::StartScene);
      std::unique_ptr<Tools::Sim::Policy> policy = Tools::Sim::MakePolicy(policyName);
      Tools::Sim::Bot bot(played.game, *policy, seed, Tools::Sim::Bot::Limits{});
      Tools::Sim::RunResult run = bot.PlayRun(1, false);
      if (run.won != won || run.stuck || (revives && run.revives == 0)) continue;
      RunRecords& records = RunRecords::Of(played.game);
      std::vector<Script::Records::RunEntry> runs = records.Runs();
      if (runs.empty()) return std::nullopt;
      if (revives) *revives = run.revives;
      std::string why;
      std::optional<Recording> rec = records.RecordingOf(runs.front().number, why);
      EXPECT_TRUE(rec) << why;
      return rec;
    }
    return std::nullopt;
  }

  Engine::AssetStore assets;
};

TEST_F(Replays, AWholeWonWorldReplaysFromItsFileToTheRecordedEnd) {
  std::optional<Recording> rec = RecordedRun("expert", true);
  ASSERT_TRUE(rec) << "no won run of world 1 in 30 seeds";
  EXPECT_EQ(rec->end.end, RunEnd::Won);
  EXPECT_GT(rec->end.turns, 10);
  EXPECT_FALSE(rec->inputs.empty());

  TestKit::TempDir dir;
  std::string why;
  ASSERT_TRUE(Script::Records::WriteRecordingFile(dir.path.string(), "won.rfrec", *rec, why)) << why;
  std::optional<Recording> back = Script::Records::ReadRecordingFile((dir.path / "won.rfrec").string(), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, *rec);

  Tools::Sim::ReplayReport report = Tools::Sim::PlayRecording(assets, *back);
  EXPECT_TRUE(report.played) << report.problem;
  EXPECT_TRUE(report.result.matches) << report.Text();
  EXPECT_EQ(report.result.reached, rec->end);
}

// A defeat, a revive by video and the run going on: the payout is played as it was recorded.
TEST_F(Replays, ALostRunWithItsRevivesReplaysToTheSameEnd) {
  int revives = 0;
  std::optional<Recording> rec = RecordedRun("greedy", false, &revives);
  ASSERT_TRUE(rec) << "no lost run with a revive in 30 seeds";
  EXPECT_EQ(rec->end.end, RunEnd::Lost);
  EXPECT_GT(revives, 0);
  Tools::Sim::ReplayReport report = Tools::Sim::PlayRecording(assets, *rec);
  EXPECT_TRUE(report.result.matches) << report.Text() << " revives: " << revives;
}

TEST_F(Replays, ADamagedOrForeignFileIsRefusedWithAReason) {
  Recording rec;
  rec.world = 1;
  rec.seed = 42;
  rec.Add(3, Script::Records::RecordedInput::Press, rec.PathIndex("Canvas/MoveTableButton"));
  rec.Add(4, Script::Records::RecordedInput::Click, 0);
  const std::vector<uint8_t> good = rec.Encode();
  TestKit::TempDir dir;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  };
  std::vector<uint8_t> flipped = good;
  flipped[flipped.size() / 2] ^= 0x20;
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 5));
  const std::string text = "{\"not\": \"a recording\"}";
  const std::vector<Case> cases = {
      {"flipped", flipped, "damaged"},
      {"cut", cut, "damaged"},
      {"foreign", std::vector<uint8_t>(text.begin(), text.end()), "not a recording"},
      {"empty", {}, "not a recording"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir.path / c.name).string();
    TestKit::WriteBytes(path, std::string(c.bytes.begin(), c.bytes.end()));
    std::string why;
    EXPECT_FALSE(Script::Records::ReadRecordingFile(path, why));
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  std::string why;
  EXPECT_FALSE(Script::Records::ReadRecordingFile((dir.path / "missing").string(), why));
  // A sound file whose fields are out of bounds (a path index past the list) is refused too.
  Recording bad = rec;
  bad.inputs[1].path = 5;
  EXPECT_FALSE(Recording::Decode(bad.Encode(), why));
}

TEST_F(Replays, ARecordingOfOtherRecordsIsNotPlayed) {
  Recording rec;
  rec.world = 1;
  rec.dataHash = assets.RecordsHash() ^ 1;
  Tools::Sim::ReplayReport report = Tools::Sim::PlayRecording(assets, rec);
  EXPECT_FALSE(report.played);
  EXPECT_NE(report.problem.find("other records"), std::string::npos) << report.problem;
}

TEST(RecordingFiles, OnlyPlainNamesAreWritten) {
  TestKit::TempDir dir;
  Recording rec;
  std::string why;
  for (const char* name : {"../x.rfrec", "/tmp/x.rfrec", "a/b.rfrec", ".hidden", "", "a b.rfrec"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Script::Records::WriteRecordingFile(dir.path.string(), name, rec, why));
  }
  EXPECT_TRUE(Script::Records::WriteRecordingFile(dir.path.string(), "run-3-00ff.rfrec", rec, why)) << why;
}

}  // namespace
