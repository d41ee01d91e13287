// A run is never lost nor rolled again: a seeded run played straight through, and the same run
// killed (SIGKILL, in a child process, on a save file) again and again, each time a few frames
// after a tap, and taken up by a fresh game each time, pass through the same states move for move
// (the fighter, the enemy, the board, the props, the buffs, the open panel and the next dice) and
// end the same. A snapshot of another run, a damaged one or one that no longer fits the run record
// is left: the run resumes from its record at the start of its level.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/Buff.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/Prop.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/RunSnapshot.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/SceneIndex.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/SqliteKeyValueStore.h"
#include "Tools/TestKit/LogCapture.h"
#include "Tools/TestKit/TempFiles.h"
#include "tests/Script/Fight/SavedRun.h"

namespace {

using Script::KeepFileMgr;
constexpr uint64_t kSeed = 0x5EED'0042;
constexpr int kMaxMoves = 150;

// One game of the real scenes on the headless backend, over the store it is given.
struct Session {
  explicit Session(Engine::KeyValueStore& s) : store(s), game(assets, store, media), runner(game) {
    media.SetGame(&game);
    Scenes::RegisterAll(game);
  }
  // A new run of world 1 from the seed, or the stored run taken up, as the world select does.
  void Start(bool resume) {
    KeepFile().IsReadFile = resume;
    if (!resume) {
      KeepFile().StartNewRun(1);
      KeepFile().givenSeed = kSeed;
    }
    game.LoadScene(Script::FightScene);
    runner.Step();
  }
  Script::KeepFile& KeepFile() { return KeepFileMgr::Of(game); }
  Engine::Scene& Scene() { return game.ActiveScene(); }
  Script::FightContext Fight() { return Script::FightContext::Of(Scene()); }
  bool Shown(Engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }

  // Where the run stands when it waits for the player; "" while it does not.
  std::string Moment() {
    if (Scene().Index() != Script::FightScene) return "";
    const Script::FightContext f = Fight();
    if (f.optionsUIMgr && f.optionsUIMgr->LoseOpen()) return "lose";
    if (f.optionsUIMgr && Shown(f.optionsUIMgr->winPanel.Get())) return "win";
    if (f.showPropBar && f.showPropBar->IsShopOpen()) return "shop";
    if (f.showPropBar && f.showPropBar->IsRewardOpen()) return "reward";
    if (Shown(Scene().FindDeep("MoveTableButton"))) return Shown(Scene().FindDeep("GameEventUI")) ? "event" : "turn";
    return "";
  }

  // Every number of the run that the player sees or the next dice depend on.
  std::string State(const std::string& moment) {
    const Script::FightContext f = Fight();
    std::ostringstream s;
    s << moment << " level " << f.levelMgr->NowLevel() << " money " << f.player->Money() << " attribute "
      << f.player->Attribute() << " revived " << f.player->isRevive;
    if (Script::Enemy* e = f.enemyBar->GetEnemy(); e && e->enemyStatusBar) {
      const auto& bar = *e->enemyStatusBar;
      s << " enemy " << e->Object().name << " " << bar.blood->currentHp << "/" << bar.blood->maxHp << " attack "
        << bar.attack << " countdown " << bar.attackTimer->NowTime() << "/" << bar.attackTimer->time;
    }
    s << " marker " << f.rucksack->NowPosition() << " levels";
    for (auto* v : f.rucksack->GetAllSlotValue()) s << " " << (v ? v->nowLevel : -1);
    s << " props";
    for (int id : f.actionPropBar->GetHavePropIds()) s << " " << id;
    s << " buffs";
    for (auto* b : f.buffBar->HeldBuffs()) s << " " << b->id << ":" << b->NowTime() << "/" << b->time;
    s << " offers";
    for (int id : f.showPropBar->OfferIds()) s << " " << id;
    s << " worldMoney " << f.levelMgr->WorldMoney() << " dice " << game.Rand().State().seed << "+"
      << game.Rand().State().draws;
    return s.str();
  }

  // The player's answer to a moment, from what the screen shows: the same answer to the same
  // moment, however the game got there.
  void Answer(const std::string& moment) {
    const Script::FightContext f = Fight();
    const int move = f.player->Money() + f.player->Attribute() + f.rucksack->NowPosition();
    if (moment == "reward") {
      runner.Click("Reward" + std::to_string(move % 3));
    } else if (moment == "shop") {
      Engine::SceneObject* close = f.showPropBar->closeButton ? &f.showPropBar->closeButton->Object() : nullptr;
      runner.ClickAt(game.WindowRectOf(*close).Center());
    } else {
      if (moment == "event") runner.Click("Canvas/GameEventUI/Close");
      // The slot under the marker raised when its panel offers it (a tap that costs money and no
      // turn), a prop used now and then, else the move.
      if (Shown(Scene().FindDeep("UpgradeButton"))) runner.Click("UpgradeButton");
      if (move % 4 == 3 && f.actionPropBar->GetProp(0)) {
        // One action an answer: the prop's (a prop that cannot be used now leaves the moment as
        // it was, and it is answered again).
        runner.ClickAt(game.WindowRectOf(f.actionPropBar->GetProp(0)->Object()).Center());
        return;
      }
      runner.Click("MoveTableButton");
    }
  }

  // Plays on: at each moment notes the state (through `note`) and answers it. Stops at the end of
  // the run, after `moves` answers (then `after` frames more), or at kMaxMoves moments in all.
  void Play(int moves, int after, int& total, const std::function<void(const std::string&)>& note) {
    for (int frame = 0; frame < 200000; ++frame) {
      const std::string moment = Moment();
      if (moment.empty()) {
        runner.Step();
        continue;
      }
      note(State(moment));
      if (moment == "lose" || moment == "win" || ++total >= kMaxMoves) return;
      Answer(moment);  // steps the tap's frame
      if (--moves == 0) {
        // A few frames more before the kill; a moment reached in them is kept by the save too.
        bool noted = false;
        for (int f = 0; f < after; ++f) {
          if (const std::string next = Moment(); !noted && !next.empty()) {
            note(State(next));
            noted = true;
          }
          runner.Step();
        }
        if (const std::string next = Moment(); !noted && !next.empty()) note(State(next));
        return;
      }
    }
    ADD_FAILURE() << "the run never came back to the player";
  }

  Engine::KeyValueStore& store;
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  Engine::HeadlessMedia media;
  Engine::Game game;
  Engine::HeadlessRunner runner;
};

std::vector<std::string> PlayedStraight() {
  Engine::MemoryKeyValueStore store;
  Session s(store);
  s.Start(false);
  std::vector<std::string> states;
  int total = 0;
  s.Play(-1, 0, total, [&](const std::string& state) { states.push_back(state); });
  return states;
}

// One life of the game in a child: starts (or takes up) the run on the save file, plays `moves`
// answers, a few frames more, and is killed there. Its states go to `out`, line by line, as they
// come. False when it did not die by the kill (it reached the end of the run first).
bool LiveAndDie(const std::string& save, const std::string& out, bool resume, int moves, int after, int total) {
  const pid_t pid = fork();
  if (pid == 0) {
    LogCapture quiet;
    std::unique_ptr<Engine::SqliteKeyValueStore> store = Engine::SqliteKeyValueStore::Open(save);
    Session s(*store);
    s.Start(resume);
    std::FILE* file = std::fopen(out.c_str(), "a");
    s.Play(moves, after, total, [&](const std::string& state) {
      std::fputs((state + "\n").c_str(), file);
      std::fflush(file);
    });
    std::fclose(file);
    if (moves > 0 && total < kMaxMoves && s.Moment() != "lose" && s.Moment() != "win") raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ExactResume, ARunKilledAgainAndAgainGoesOnMoveForMoveAsPlayedStraight) {
  const std::vector<std::string> straight = PlayedStraight();
  ASSERT_GE(straight.size(), 40u) << "the run is too short to be killed 30 times: " << straight.back();

  TestKit::TempDir dir;
  const std::string save = dir.File("save.sqlite3");
  std::vector<std::string> chained;
  int kills = 0;
  for (int life = 0; life < 200 && chained.size() < straight.size(); ++life) {
    const std::string out = dir.File("life" + std::to_string(life));
    // Lives of one to three answers, killed 0 to 6 frames after the last.
    const bool killed = LiveAndDie(save, out, life > 0, 1 + life % 3, (life * 5) % 7, static_cast<int>(chained.size()));
    std::vector<std::string> lines = Lines(out);
    ASSERT_FALSE(lines.empty()) << "life " << life << " never reached the player";
    if (life > 0) {
      // A life begins where the last one's save left it: the last moment it reached.
      ASSERT_EQ(lines.front(), chained.back()) << "life " << life << " did not take the run up where it was";
      lines.erase(lines.begin());
    }
    chained.insert(chained.end(), lines.begin(), lines.end());
    if (!killed) break;
    ++kills;
  }
  EXPECT_GE(kills, 30);
  // The lives were killed on each kind of moment: turns, the board event's panel, the reward and
  // the shop (and the kills fell in the middle of the marker's walks, the fighter's attack, the
  // enemy's round).
  for (const char* kind : {"turn", "event", "reward", "shop"}) {
    size_t n = 0;
    for (const std::string& state : straight) n += state.rfind(kind, 0) == 0;
    EXPECT_GT(n, 0u) << "the run never stood at a " << kind;
  }
  std::printf("%d lives killed over %zu moments; the run ends: %s\n", kills, straight.size(), straight.back().c_str());
  // (The lives count their moments with the one each takes up again: the last may play one more.)
  ASSERT_GE(chained.size(), straight.size());
  EXPECT_EQ(straight.back().rfind("lose", 0) == 0 || straight.back().rfind("win", 0) == 0 ||
                straight.size() >= static_cast<size_t>(kMaxMoves),
            true);
  for (size_t i = 0; i < straight.size(); ++i) ASSERT_EQ(chained[i], straight[i]) << "moment " << i;
}

// A save in the middle of a run: a few turns played on from a seeded start, so that the run's
// numbers have moved away from the record of its level's start.
void PlayAFewTurns(Engine::MemoryKeyValueStore& store, int moves) {
  Session s(store);
  s.Start(false);
  int total = 0;
  s.Play(moves, 0, total, [](const std::string&) {});
  s.runner.RunUntil([&] { return s.Moment() == "turn"; }, 30);
}

struct Fallback {
  const char* what;
  std::function<void(Engine::MemoryKeyValueStore&)> change;
  const char* logged;  // "" for a snapshot that is taken up
};

class SnapshotFallback : public ::testing::TestWithParam<Fallback> {};

TEST_P(SnapshotFallback, OnlyASnapshotOfTheStoredRunIsTakenUp) {
  Engine::MemoryKeyValueStore played;
  PlayAFewTurns(played, 6);
  Engine::MemoryKeyValueStore store;
  for (const auto& [key, value] : played.Entries()) store.SetInt(key, value);
  GetParam().change(store);
  const int recordMoney = store.GetInt(KeepFileMgr::MoneyName);

  LogCapture log;
  Session s(store);
  s.Start(true);
  auto* snapshot = s.Scene().FindComponent<Script::RunSnapshot>();
  ASSERT_NE(snapshot, nullptr);
  const Script::FightContext f = s.Fight();
  if (*GetParam().logged == 0) {
    EXPECT_TRUE(snapshot->Resumed());
    EXPECT_NE(f.player->Money(), recordMoney) << "the snapshot's money, not the level's start";
    EXPECT_NE(f.rucksack->NowPosition(), 0);
    EXPECT_FALSE(log.Has("not taken up"));
  } else {
    // The run resumes as its record says: the level's start, the marker on slot 0, no log of
    // anything lost but the line that says why.
    EXPECT_FALSE(snapshot->Resumed());
    EXPECT_EQ(f.player->Money(), recordMoney);
    EXPECT_EQ(f.rucksack->NowPosition(), 0);
    EXPECT_TRUE(log.Has(GetParam().logged)) << "expected a line with: " << GetParam().logged;
    EXPECT_EQ(f.levelMgr->NowLevel(), store.GetInt(KeepFileMgr::NowLevel));
    EXPECT_EQ(s.Moment(), "turn");
  }
}

void Bump(Engine::MemoryKeyValueStore& store, const std::string& key, int by) {
  store.SetInt(key, store.GetInt(key) + by);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotFallback,
    ::testing::Values(Fallback{"its own run", [](Engine::MemoryKeyValueStore&) {}, ""},
                      Fallback{"another run's seed", [](Engine::MemoryKeyValueStore& s) { Bump(s, "Run.SeedLow", 1); },
                               "it is of a run of another seed"},
                      Fallback{"a record written since (another run's)",
                               [](Engine::MemoryKeyValueStore& s) { Bump(s, KeepFileMgr::MoneyName, 3); },
                               "the run record has changed since it was taken"},
                      Fallback{"its level changed", [](Engine::MemoryKeyValueStore& s) { Bump(s, "Run.Snapshot2", 1); },
                               "it is damaged (its check does not add up)"},
                      Fallback{"a number changed", [](Engine::MemoryKeyValueStore& s) { Bump(s, "Run.Snapshot40", 7); },
                               "it is damaged (its check does not add up)"},
                      Fallback{"cut short",
                               [](Engine::MemoryKeyValueStore& s) { Bump(s, Script::RunSnapshot::LengthKey, -9); },
                               "it is damaged"},
                      Fallback{"no length at all",
                               [](Engine::MemoryKeyValueStore& s) { s.SetInt(Script::RunSnapshot::LengthKey, 0); },
                               "it is damaged (0 numbers)"},
                      Fallback{"an older version", [](Engine::MemoryKeyValueStore& s) { Bump(s, "Run.Snapshot0", -1); },
                               "it is of another version"}),
    [](const ::testing::TestParamInfo<Fallback>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

}  // namespace
