// The runs the game remembers: every end (won, lost after a revive, given up) told once with its
// figures, only the last runs and recordings kept, the history screen showing them a page at a
// time, a recording watched in the fight without touching the save, refused when the records have
// changed, and exported to the data folder; and the save's size after a hundred runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Records/HistoryUI.h"
#include "Assets/Script/Records/RecordingFile.h"
#include "Assets/Script/Records/RunRecorder.h"
#include "Assets/Script/Records/RunRecords.h"
#include "Assets/Script/SceneIndex.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/FixedStepLoop.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/RewardedVideoScriptedProvider.h"
#include "Engine/Scene.h"
#include "Engine/SqliteKeyValueStore.h"
#include "Tools/Sim/Bot.h"
#include "Tools/Sim/Policy.h"
#include "Tools/TestKit/TempFiles.h"

namespace {

using Script::Records::HistoryUI;
using Script::Records::Recording;
using Script::Records::RunEnd;
using Script::Records::RunEntry;
using Script::Records::RunRecords;

// The game as the simulator makes it, over a store of the test's choosing; runs played by its bot.
struct Played {
  Played(Engine::AssetStore& assets, Engine::KeyValueStore& store, uint64_t seed)
      : game(assets, store, media), policySeed(seed) {
    media.SetGame(&game);
    auto ads = std::make_unique<Engine::RewardedVideoScriptedProvider>(game);
    ads->autoScript = Engine::RewardedVideoScriptedProvider::Auto::Reward;
    game.SetRewardedVideo(std::move(ads));
    Scenes::RegisterAll(game);
    game.Rand().Seed(seed * 7919);
    game.LoadScene(Script::StartScene);
    Step(3);  // on the world select
  }
  Tools::Sim::RunResult Play(const char* policyName) {
    std::unique_ptr<Tools::Sim::Policy> policy = Tools::Sim::MakePolicy(policyName);
    Tools::Sim::Bot bot(game, *policy, policySeed++, Tools::Sim::Bot::Limits{});
    bot.nextWorldOffered = false;  // every run in world 1
    return bot.PlayRun(1, false);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game.Frame(Engine::FixedStepLoop::kStep);
  }
  Engine::SceneObject* Find(const std::string& name) { return game.ActiveScene().FindDeep(name); }
  Engine::SceneObject* At(const std::string& path) { return Script::Records::RunRecorder::Resolve(game, path); }
  bool Tap(Engine::SceneObject* o) {
    const bool tapped = o && game.Tap(*o);
    Step(2);
    return tapped;
  }
  std::string Text(const std::string& path) {
    Engine::SceneObject* o = At(path);
    auto* label = o ? o->GetComponent<Engine::TextLabel>() : nullptr;
    return label ? label->text : "(no label at " + path + ")";
  }
  Engine::HeadlessMedia media;
  Engine::Game game;
  uint64_t policySeed;
};

class RunHistory : public ::testing::Test {
 protected:
  RunHistory() : assets(RINGFIGHT_ASSET_DIR) { Scenes::RegisterTemplates(assets); }
  Engine::AssetStore assets;
  Engine::MemoryKeyValueStore store;
};

TEST_F(RunHistory, EveryEndIsToldOnceWithItsFigures) {
  // A run won, a run lost after its revive, and a run given up from the settings panel.
  bool won = false, lostAfterRevive = false;
  int played = 0;
  for (uint64_t seed = 1; seed < 40 && !(won && lostAfterRevive); ++seed) {
    Played p(assets, store, seed);
    Tools::Sim::RunResult run = p.Play(won ? "greedy" : "expert");
    ASSERT_FALSE(run.stuck);
    ++played;
    won = won || run.won;
    lostAfterRevive = lostAfterRevive || (!run.won && run.revives > 0);
  }
  ASSERT_TRUE(won && lostAfterRevive);
  {
    Played p(assets, store, 99);
    std::unique_ptr<Tools::Sim::Policy> policy = Tools::Sim::MakePolicy("greedy");
    Tools::Sim::Bot bot(p.game, *policy, 5, Tools::Sim::Bot::Limits{});
    ASSERT_TRUE(bot.EnterFight(1));
    ASSERT_TRUE(p.Tap(p.Find("SetupButton")));
    ASSERT_TRUE(p.Tap(p.At("Canvas/LosePanel/ReturnButton")));
    p.Step(5);
    EXPECT_EQ(p.game.ActiveScene().Index(), Script::SelectScene);
    ++played;
  }
  RunRecords records(store);
  const std::vector<RunEntry> runs = records.Runs();
  ASSERT_EQ(static_cast<int>(runs.size()), played);  // a revived defeat is one run, not two
  EXPECT_EQ(runs.front().end.end, RunEnd::Quit);
  EXPECT_EQ(runs.front().end.level, 0);
  int wins = 0, longest = 0, banked = 0;
  for (const RunEntry& e : runs) {
    banked += e.end.banked;
    EXPECT_EQ(e.world, 1);
    EXPECT_NE(e.end.end, RunEnd::None);
    EXPECT_TRUE(e.hasRecording);
    EXPECT_GT(e.date, 20000101);
    wins += e.end.end == RunEnd::Won;
    longest = std::max(longest, e.end.turns);
    if (e.end.end == RunEnd::Won) {
      EXPECT_GT(e.end.banked, 0);
    }
  }
  // Every coin in the bank came from one of the runs told (nothing was bought).
  EXPECT_EQ(banked, Script::KeepFile(store).GetWorldMoney());
  const Script::Records::Lifetime f = records.Figures();
  EXPECT_EQ(f.runs[0], played);
  EXPECT_EQ(f.wins[0], wins);
  EXPECT_EQ(f.longestTurns, longest);
  EXPECT_GT(f.videosWatched, 0);
  EXPECT_GT(f.propsUsed, 0);
}

TEST_F(RunHistory, OnlyTheLastRunsAndRecordingsAreKept) {
  RunRecords records(store);
  const int total = RunRecords::kKeptRuns + 10;
  for (int i = 1; i <= total; ++i) {
    Recording rec;
    rec.world = 1 + i % 3;
    rec.seed = static_cast<uint64_t>(i);
    rec.runSeed = 1000 + static_cast<uint64_t>(i);
    rec.end.end = i % 2 ? RunEnd::Lost : RunEnd::Won;
    rec.end.turns = i;
    rec.Add(static_cast<uint32_t>(i), Script::Records::RecordedInput::Press, rec.PathIndex("Canvas/MoveTableButton"));
    EXPECT_EQ(records.Finish(rec), i);
  }
  const std::vector<RunEntry> runs = records.Runs();
  ASSERT_EQ(runs.size(), static_cast<size_t>(RunRecords::kKeptRuns));
  EXPECT_EQ(runs.front().number, total);
  EXPECT_EQ(runs.front().seed, 1000u + static_cast<uint64_t>(total));
  EXPECT_EQ(runs.back().number, total - RunRecords::kKeptRuns + 1);
  for (const RunEntry& e : runs) EXPECT_EQ(e.hasRecording, e.number > total - RunRecords::kKeptRecordings) << e.number;
  std::string why;
  EXPECT_FALSE(records.RecordingOf(total - RunRecords::kKeptRecordings, why));
  std::optional<Recording> last = records.RecordingOf(total, why);
  ASSERT_TRUE(last) << why;
  EXPECT_EQ(last->end.turns, total);
  EXPECT_EQ(records.Figures().longestTurns, total);
  int counted = 0;
  for (int w : records.Figures().runs) counted += w;
  EXPECT_EQ(counted, total);
  // The save's own keys are left alone.
  for (const auto& [key, value] : store.Entries()) EXPECT_EQ(key.rfind("Records.", 0), 0u) << key;
}

// A day's best run keeps its recording after the last runs' recordings have moved on, for as many
// days as are kept; a worse take of the same day does not replace it, and the screen watches it.
TEST_F(RunHistory, TheDailyBestsKeepTheirRecordingsApartFromTheLastRuns) {
  RunRecords records(store);
  auto finish = [&](int date, bool daily, int level) {
    Recording rec;
    rec.world = 3;
    rec.date = date;
    rec.daily = daily;
    rec.dataHash = 12345;  // not these records: Watch stops at once, after finding the recording
    rec.end.end = RunEnd::Lost;
    rec.end.level = level;
    rec.end.turns = level * 10;
    return records.Finish(rec);
  };
  const int days = RunRecords::kKeptDailyRecordings + 2;
  std::vector<int> best(static_cast<size_t>(days));
  for (int d = 0; d < days; ++d) {
    best[static_cast<size_t>(d)] = finish(20270101 + d, true, 4 + d % 3);
    finish(20270101 + d, true, 1);  // a worse take of the same day
  }
  for (int i = 0; i < RunRecords::kKeptRecordings; ++i) finish(20270301, false, 2);
  std::string why;
  for (int d = 0; d < days; ++d) {
    SCOPED_TRACE(d);
    const bool kept = d >= days - RunRecords::kKeptDailyRecordings;
    std::optional<Recording> rec = records.RecordingOf(best[static_cast<size_t>(d)], why);
    ASSERT_EQ(rec.has_value(), kept) << why;
    EXPECT_EQ(records.HasRecording(best[static_cast<size_t>(d)]), kept);
    if (kept) {
      EXPECT_EQ(rec->end.level, 4 + d % 3);
    }
    EXPECT_FALSE(records.HasRecording(best[static_cast<size_t>(d)] + 1));  // the worse take
  }
  const int top = records.Figures().dailyBests.front().run;
  ASSERT_TRUE(records.HasRecording(top));

  Played p(assets, store, 1);
  p.game.LoadScene(Script::HistoryScene);
  p.Step(3);
  ASSERT_TRUE(p.At("Canvas/HistoryPanel/DailyWatchButton")->ActiveSelf());
  ASSERT_TRUE(p.Tap(p.At("Canvas/HistoryPanel/DailyWatchButton")));
  EXPECT_EQ(p.Text("Canvas/HistoryPanel/Message"), "无法观看：游戏数据已改变");
}

TEST_F(RunHistory, TheScreenShowsTheRunsAPageAtATime) {
  RunRecords records(store);
  for (int i = 1; i <= 7; ++i) {
    Recording rec;
    rec.world = 2;
    rec.date = 20270105;
    rec.end.end = i == 7 ? RunEnd::Won : RunEnd::Lost;
    rec.end.level = 4;
    rec.end.turns = 30 + i;
    rec.end.banked = 120;
    records.Finish(rec);
  }
  Played p(assets, store, 1);
  p.game.LoadScene(Script::HistoryScene);
  p.Step(3);
  EXPECT_EQ(p.Text("Canvas/HistoryPanel/Totals"), "共 7 局，胜 1 局");
  EXPECT_EQ(p.Text("Canvas/HistoryPanel/World2"), "世界 2：1 胜 / 7 局");
  EXPECT_EQ(p.Text("Canvas/HistoryPanel/Run0/Result"), "获胜 · 第 5 关 · 37 回合 · 存入 120");
  EXPECT_NE(p.Text("Canvas/HistoryPanel/Run0/Title").find("2027-01-05 · 世界 2"), std::string::npos);
  EXPECT_EQ(p.Text("Canvas/HistoryPanel/Page"), "1/2");
  EXPECT_FALSE(p.At("Canvas/HistoryPanel/PreviousButton")->ActiveSelf());
  ASSERT_TRUE(p.Tap(p.At("Canvas/HistoryPanel/NextButton")));
  EXPECT_EQ(p.Text("Canvas/HistoryPanel/Page"), "2/2");
  EXPECT_EQ(p.Text("Canvas/HistoryPanel/Run0/Result"), "失败 · 第 5 关 · 32 回合 · 存入 120");
  EXPECT_TRUE(p.At("Canvas/HistoryPanel/Run1")->ActiveSelf());
  EXPECT_FALSE(p.At("Canvas/HistoryPanel/Run2")->ActiveSelf());
  ASSERT_TRUE(p.Tap(p.At("Canvas/HistoryPanel/BackButton")));
  EXPECT_EQ(p.game.ActiveScene().Index(), Script::SelectScene);
}

TEST_F(RunHistory, AWatchedRunPlaysToItsEndAndLeavesTheSaveAsItWas) {
  std::optional<Played> p;
  for (uint64_t seed = 1; seed < 30; ++seed) {
    p.emplace(assets, store, seed);
    if (p->Play("expert").won) break;
  }
  ASSERT_EQ(RunRecords(store).Runs().front().end.end, RunEnd::Won);
  const auto before = store.Entries();
  p->game.LoadScene(Script::HistoryScene);
  p->Step(3);
  ASSERT_TRUE(p->Tap(p->At("Canvas/HistoryPanel/SpeedButton")));  // 2x
  ASSERT_TRUE(p->Tap(p->At("Canvas/HistoryPanel/Run0/WatchButton")));
  ASSERT_EQ(p->game.ActiveScene().Index(), Script::FightScene);
  EXPECT_TRUE(p->At("ReplayCanvas/ReplayBar")->ActiveSelf());
  EXPECT_EQ(p->game.StepsPerTick(), 2);
  // The player's taps are kept out: the bar holds the input.
  EXPECT_FALSE(p->game.CanTap(*p->Find("SetupButton")));
  for (int i = 0; i < 60 * 60 * 20 && p->Text("ReplayCanvas/ReplayBar/Text").find("回放结束") == std::string::npos; ++i)
    p->Step();
  EXPECT_EQ(p->Text("ReplayCanvas/ReplayBar/Text"), "回放结束：与记录一致")
      << "scene " << p->game.ActiveScene().Index() << ": " << RunRecords::Of(p->game).playbackResult.problem << " "
      << RunRecords::Of(p->game).playbackResult.reached.Describe();
  EXPECT_TRUE(p->Find("WinPanel")->ActiveSelf());
  ASSERT_TRUE(p->Tap(p->At("ReplayCanvas/ReplayBar/StopButton")));
  EXPECT_EQ(p->game.ActiveScene().Index(), Script::HistoryScene);
  EXPECT_EQ(p->Text("Canvas/HistoryPanel/Message"), "回放结束：与记录一致");
  EXPECT_FALSE(p->game.StoreSandboxed());
  EXPECT_EQ(store.Entries(), before);
}

TEST_F(RunHistory, ARunOfOtherRecordsIsNotWatchedAndARunIsExportedToTheDataFolder) {
  RunRecords records(store);
  Recording rec;
  rec.world = 1;
  rec.dataHash = 12345;  // not these records
  rec.runSeed = 77;
  rec.end.end = RunEnd::Lost;
  records.Finish(rec);
  TestKit::TempDir dir;
  Played p(assets, store, 1);
  RunRecords::Of(p.game).exportFolder = dir.path.string();
  p.game.LoadScene(Script::HistoryScene);
  p.Step(3);
  ASSERT_TRUE(p.Tap(p.At("Canvas/HistoryPanel/Run0/WatchButton")));
  EXPECT_EQ(p.game.ActiveScene().Index(), Script::HistoryScene);
  EXPECT_EQ(p.Text("Canvas/HistoryPanel/Message"), "无法观看：游戏数据已改变");
  EXPECT_FALSE(p.game.StoreSandboxed());

  ASSERT_TRUE(p.Tap(p.At("Canvas/HistoryPanel/Run0/ExportButton")));
  const std::string said = p.Text("Canvas/HistoryPanel/Message");
  ASSERT_EQ(said.rfind("已导出：run-1-", 0), 0u) << said;
  const std::string name = said.substr(std::string("已导出：").size());
  std::string why;
  std::optional<Recording> back = Script::Records::ReadRecordingFile((dir.path / name).string(), why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, rec);
}

// A game with no save file has no data folder: an export says it failed and writes nothing into
// the folder the game was started from.
TEST_F(RunHistory, WithNoDataFolderAnExportFailsAndWritesNothing) {
  RunRecords records(store);
  Recording rec;
  rec.world = 1;
  rec.runSeed = 78;
  rec.end.end = RunEnd::Lost;
  records.Finish(rec);
  const auto strays = [] {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
      if (entry.path().extension() == Script::Records::kRecordingExtension) ++n;
    return n;
  };
  const int before = strays();
  Played p(assets, store, 1);
  p.game.LoadScene(Script::HistoryScene);
  p.Step(3);
  ASSERT_TRUE(p.Tap(p.At("Canvas/HistoryPanel/Run0/ExportButton")));
  EXPECT_EQ(p.Text("Canvas/HistoryPanel/Message"), "导出失败");
  EXPECT_EQ(strays(), before);
  std::string why;
  EXPECT_EQ(RunRecords(store).Export(1, why), "");
  EXPECT_NE(why.find("no folder"), std::string::npos) << why;
}

// A hundred runs on a real save file: the history, the figures and twenty recordings stay small.
TEST_F(RunHistory, TheSaveStaysSmallAfterAHundredRuns) {
  TestKit::TempDir dir;
  const std::string file = (dir.path / "save.sqlite3").string();
  {
    std::unique_ptr<Engine::SqliteKeyValueStore> save = Engine::SqliteKeyValueStore::Open(file);
    Played p(assets, *save, 3);
    for (int run = 0; run < 100; ++run) ASSERT_FALSE(p.Play(run % 2 ? "greedy" : "expert").stuck);
    EXPECT_EQ(RunRecords::Of(p.game).RunCount(), 100);
  }
  std::error_code ec;
  uintmax_t bytes = std::filesystem::file_size(file, ec);
  for (const char* extra : {"-wal", "-shm"})
    if (std::filesystem::exists(file + extra, ec)) bytes += std::filesystem::file_size(file + extra, ec);
  std::printf("the save after 100 runs: %ju bytes\n", bytes);
  EXPECT_LT(bytes, 4u * 1024 * 1024);
}

}  // namespace
