// Runs of a known seed from the world select: a seed typed on the keypad (or the keyboard) plays
// the same run for the same taps, a text that is no seed is refused there, and the daily run is
// the day's (UTC) seed, world and equipment for everyone, scored once a day with its best kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Equip/Equipment.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Records/RunRecords.h"
#include "Assets/Script/Run/DailyRun.h"
#include "Assets/Script/Run/RunSeed.h"
#include "Assets/Script/SceneIndex.h"
#include "Assets/Script/Select/SeedEntry.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Script::KeepFileMgr;
constexpr int64_t kDay = 20823;  // 2027-01-05

// A player at the world select of a game of their own, on a day of the test's choosing.
struct Visit {
  explicit Visit(int64_t day = kDay) {
    KeepFileMgr::Of(t.game).IsReadFile = false;
    KeepFileMgr::Of(t.game).today = [day] { return day; };
    t.AddADMgr();
    Scenes::RegisterAll(t.game);
    t.game.LoadScene(Script::SelectScene);
    t.runner.Step();
    if (Shown("StartMove")) t.runner.ClickAt({270, 480});
  }
  bool Shown(std::string_view name) {
    Engine::SceneObject* o = t.runner.Find(name);
    return o && o->ActiveInHierarchy();
  }
  Engine::Scene& Scene() { return t.game.ActiveScene(); }
  Script::KeepFile& Save() { return KeepFileMgr::Of(t.game); }

  void TypeSeed(const std::string& text) {
    t.runner.Click("SeedButton");
    for (char c : text) t.runner.Click(std::string("SeedKey") + c);
    t.runner.Click("PlaySeedButton");
  }
  // Through the loading screen (a tap once it is ready) into the fight, up to the first move.
  bool IntoTheFight() {
    for (int frame = 0; frame < 3000; ++frame) {
      if (Scene().Index() == Script::FightScene && Shown("MoveTableButton")) return true;
      if (Scene().Index() == Script::LoadingScene && frame % 10 == 0)
        t.runner.ClickAt({270, 480});
      else
        t.runner.Step();
    }
    return false;
  }
  // The same answer to the same screen: the move, the first reward, the shop left, the event
  // panel closed. Up to `answers` answers, or the run's end; what the run stands at then.
  std::string Play(int answers) {
    for (int frame = 0; frame < 400000 && answers > 0; ++frame) {
      const Script::FightContext f = Script::FightContext::Of(Scene());
      if (Scene().Index() != Script::FightScene || !f.optionsUIMgr) break;
      if (f.optionsUIMgr->LoseOpen() || Shown("WinPanel")) break;
      if (f.showPropBar->IsShopOpen()) {
        t.runner.ClickAt(t.game.WindowRectOf(f.showPropBar->closeButton->Object()).Center());
      } else if (f.showPropBar->IsRewardOpen()) {
        t.runner.Click("Reward0");
      } else if (Shown("MoveTableButton")) {
        if (Shown("GameEventUI")) t.runner.Click("Canvas/GameEventUI/Close");
        t.runner.Click("MoveTableButton");
      } else {
        t.runner.Step();
        continue;
      }
      --answers;
    }
    return State();
  }
  std::string State() {
    const Script::FightContext f = Script::FightContext::Of(Scene());
    std::ostringstream s;
    s << "world " << Save().GetWorldID() << " level " << f.levelMgr->NowLevel() << " money " << f.player->Money()
      << " attribute " << f.player->Attribute() << " marker " << f.rucksack->NowPosition();
    if (Script::Enemy* e = f.enemyBar->GetEnemy()) s << " enemy " << e->enemyStatusBar->blood->currentHp;
    s << " dice " << t.game.Rand().State().seed << "+" << t.game.Rand().State().draws;
    return s.str();
  }

  TestGame t;
};

TEST(SeedEntry, TheSameTypedSeedAndTapsPlayTheSameRun) {
  Visit a, b, other;
  a.TypeSeed("K7P2QX9M");
  b.TypeSeed("K7P2QX9M");
  other.TypeSeed("K7P2QX9N");
  ASSERT_TRUE(a.IntoTheFight() && b.IntoTheFight() && other.IntoTheFight());
  std::string error;
  EXPECT_EQ(a.Save().GetRunSeed(), Script::Run::RunSeed::Parse("K7P2QX9M", error)->value);
  const std::string end = a.Play(60);
  EXPECT_EQ(b.Play(60), end);
  EXPECT_NE(other.Play(60), end);
}

TEST(SeedEntry, TheKeyboardTypesAndATextThatIsNoSeedIsRefusedOnTheSpot) {
  Visit v;
  v.t.runner.Click("SeedButton");
  auto* entry = v.Scene().FindComponent<Script::Select::SeedEntry>();
  ASSERT_TRUE(entry && entry->IsOpen());
  for (Engine::Key key : {Engine::Key::K, Engine::Key::Digit7, Engine::Key::P}) v.t.game.QueueKey(key);
  v.t.runner.Step();
  EXPECT_EQ(entry->Typed(), "K7P");
  v.t.runner.Click("SeedEraseButton");
  v.t.runner.Click("SeedEraseButton");
  v.t.runner.Click("SeedEraseButton");
  v.t.runner.Click("PlaySeedButton");  // nothing typed
  EXPECT_TRUE(entry->IsOpen());
  EXPECT_EQ(entry->errorText->text, Script::Select::SeedEntry::InvalidText);
  v.t.runner.Step(5);
  EXPECT_EQ(v.Scene().Index(), Script::SelectScene);
  EXPECT_FALSE(v.Save().givenSeed);
  v.t.runner.Click("SeedCancelButton");
  EXPECT_FALSE(entry->IsOpen());
}

// The daily run as a player meets it on a given day.
struct Daily {
  uint64_t seed = 0;
  int world = 0;
  std::vector<int> equipment;
};
Daily PlayDaily(Visit& v) {
  v.t.runner.Click("DailyButton");
  EXPECT_TRUE(v.IntoTheFight());
  Daily d{v.Save().GetRunSeed().value_or(0), v.Save().GetWorldID(), {}};
  auto* bar = Script::FightContext::Of(v.Scene()).equipmentBar.Get();
  for (int type = 0; type < 8; ++type) {
    Script::Equip::Equipment* e = nullptr;
    d.equipment.push_back(bar->TryGetEquipment(static_cast<Script::Equip::EquipmentType>(type), e) ? e->NowLevel : 0);
  }
  return d;
}

TEST(SeedEntry, TheDailyRunIsTheDaysForEveryoneAndTheNextDayAnother) {
  Visit first, second, tomorrow(kDay + 1);
  first.Save().SetEquipmentGrade(3, 0);  // the player's own levels do not count in it
  const Daily a = PlayDaily(first), b = PlayDaily(second), c = PlayDaily(tomorrow);
  EXPECT_EQ(a.seed, Script::Run::DailySeed(kDay).value);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.world, b.world);
  EXPECT_EQ(a.equipment, b.equipment);
  EXPECT_NE(a.seed, c.seed);
  int worlds = 0;
  Script::DAO::Dao dao(first.t.game.Assets());
  while (worlds < 8 && dao.GetWorldData(worlds + 1)) ++worlds;
  EXPECT_EQ(a.world, Script::Run::DailyWorld(kDay, worlds));
  EXPECT_EQ(first.Play(3), second.Play(3));
}

TEST(SeedEntry, OneScoredDailyRunADayWithItsBestKept) {
  Visit v;
  PlayDaily(v);
  v.Play(100000);  // to the run's end
  const auto* options = Script::FightContext::Of(v.Scene()).optionsUIMgr.Get();
  ASSERT_TRUE(options->LoseOpen() || v.Shown("WinPanel"));
  const int beaten =
      options->LoseOpen() ? v.Save().GetLevel() : Script::FightContext::Of(v.Scene()).levelMgr->NowLevel() + 1;
  EXPECT_EQ(v.Save().GetDailyBest(kDay), beaten);
  // Back at the world select the day's attempt is spent: the button tells the best and starts
  // nothing.
  Engine::SceneObject* panel = options->LoseOpen() ? options->loseAndSetuppanel.Get() : options->winPanel.Get();
  v.t.runner.ClickAt(v.t.game.WindowRectOf(*panel->FindDeep("ReturnButton")).Center());
  ASSERT_TRUE(
      v.t.runner.RunUntil([&] { return v.Scene().Index() == Script::SelectScene && v.Shown("DailyButton"); }, 30));
  v.t.runner.Click("DailyButton");
  v.t.runner.Step(3);
  EXPECT_EQ(v.Scene().Index(), Script::SelectScene);
  EXPECT_EQ(v.Scene().FindComponent<Script::Select::SeedEntry>()->dailyText->text,
            "今日最佳：" + std::to_string(beaten) + " 关");
  EXPECT_FALSE(v.Save().GetDailyBest(kDay + 1));
}

}  // namespace

namespace {

// The seed goes out through the settings panel's copy button and comes back in through the
// keypad's paste, on the headless clipboard.
TEST(SeedEntry, ASeedCopiedFromTheFightIsPastedOnTheKeypadAndPlaysAgain) {
  Visit v;
  v.TypeSeed("K7P2QX9M");
  ASSERT_TRUE(v.IntoTheFight());
  const auto* options = Script::FightContext::Of(v.Scene()).optionsUIMgr.Get();
  v.t.runner.Click("SetupButton");
  ASSERT_TRUE(options->loseAndSetuppanel->ActiveSelf());
  v.t.runner.ClickAt(v.t.game.WindowRectOf(*options->loseAndSetuppanel->FindDeep("CopySeedButton")).Center());
  EXPECT_EQ(v.t.media.clipboard, "K7P2QX9M");
  EXPECT_EQ(options->loseAndSetUpCopyText->text, Script::OptionsUIMgr::CopiedText);

  v.t.media.clipboard = " \tk7p2-qx9m\r\n";  // as it comes out of a chat message
  v.t.runner.ClickAt(v.t.game.WindowRectOf(*options->loseAndSetuppanel->FindDeep("ReturnButton")).Center());
  ASSERT_TRUE(
      v.t.runner.RunUntil([&] { return v.Scene().Index() == Script::SelectScene && v.Shown("SeedButton"); }, 30));
  v.t.runner.Click("SeedButton");
  v.t.runner.Click("SeedPasteButton");
  EXPECT_EQ(v.Scene().FindComponent<Script::Select::SeedEntry>()->Typed(), "K7P2QX9M");
  v.t.runner.Click("PlaySeedButton");
  ASSERT_TRUE(v.IntoTheFight());
  std::string error;
  EXPECT_EQ(v.Save().GetRunSeed(), Script::Run::RunSeed::Parse("K7P2QX9M", error)->value);
}

TEST(SeedEntry, PastedTextThatIsNoSeedIsRefusedAndLeavesTheTypedText) {
  Visit v;
  v.t.runner.Click("SeedButton");
  auto* entry = v.Scene().FindComponent<Script::Select::SeedEntry>();
  v.t.runner.Click("SeedKeyA");
  for (const char* text : {"", " \n ", "seed: K7P2", "K7P2QX9MK7P2QX9M", "U000"}) {
    SCOPED_TRACE(text);
    v.t.media.clipboard = text;
    entry->errorText->text = "";
    v.t.runner.Click("SeedPasteButton");
    EXPECT_EQ(entry->Typed(), "A");
    EXPECT_EQ(entry->errorText->text, Script::Select::SeedEntry::InvalidText);
  }
  v.t.runner.Step(3);
  EXPECT_EQ(v.Scene().Index(), Script::SelectScene);
  EXPECT_FALSE(v.Save().givenSeed);
}

}  // namespace

namespace {

// A run taken up again after the game went away mid-run (here: the fight torn down without the
// player leaving it, as a close does) ends in the history without a recording, since its taps do
// not replay from its start; its row says so and offers no Watch. The same run played straight
// keeps its recording.
TEST(SeedEntry, ARunResumedAfterTheGameWentAwayHasNoWatchInTheHistory) {
  for (const bool resumed : {false, true}) {
    SCOPED_TRACE(resumed);
    Visit v;
    v.TypeSeed("K7P2QX9M");
    ASSERT_TRUE(v.IntoTheFight());
    v.Play(6);
    if (resumed) {
      v.t.game.LoadScene(Script::SelectScene);  // the stored run is taken up at once
      ASSERT_TRUE(v.IntoTheFight());
      ASSERT_FALSE(v.Shown("SeedButton"));
    }
    v.Play(100000);
    const std::vector<Script::Records::RunEntry> runs = Script::Records::RunRecords::Of(v.t.game).Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.front().hasRecording, !resumed);
    v.t.game.LoadScene(Script::HistoryScene);
    v.t.runner.Step(3);
    EXPECT_EQ(v.Shown("Canvas/HistoryPanel/Run0/WatchButton"), !resumed);
    EXPECT_EQ(v.Shown("Canvas/HistoryPanel/Run0/NoRecording"), resumed);
  }
}

// The day's run taken up again is still told as the day's run.
TEST(SeedEntry, ADailyRunResumedAfterTheGameWentAwayIsStillTheDaysRun) {
  Visit v;
  PlayDaily(v);
  v.Play(6);
  v.t.game.LoadScene(Script::SelectScene);
  ASSERT_TRUE(v.IntoTheFight());
  v.Play(100000);
  const std::vector<Script::Records::RunEntry> runs = Script::Records::RunRecords::Of(v.t.game).Runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs.front().daily);
  EXPECT_FALSE(runs.front().hasRecording);
  EXPECT_EQ(Script::Records::RunRecords::Of(v.t.game).Figures().dailyBests.size(), 1u);
}

}  // namespace
