// The save survives a kill at any moment of the game: the seeded headless player plays the whole
// loop (opening, world select, equipment, loading screen, fight and its panels, runs lost, won,
// restarted, revived) on a save file and is killed with SIGKILL again and again, each time soon
// after it reaches a chosen screen, until every screen has been hit. After each kill:
// - the file holds exactly the last save the player confirmed, or the one it was committing when
//   it died: every key, so nothing of one moment is mixed with another;
// - the next start lands where the save says: a stored run resumes the fight where its snapshot
//   kept it (the same turn or panel, the same numbers), or without one at the start of its
//   level with the stored money, attribute, slot levels, props and enemy attack, without showing
//   the world select and without touching the bank, the unlocked worlds or the equipment; with no
//   run stored it opens the world select, showing the stored bank and worlds, and the equipment
//   screen shows the stored levels.
// Finally the player plays on to a win or a defeat. The kill moments come from a seed, printed
// with every failure (RINGFIGHT_KILL_SEED picks another).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Script/Fight/RunSnapshot.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Script::KeepFileMgr;
using Entries = std::map<std::string, int32_t, std::less<>>;

int Get(const Entries& e, const std::string& key) {
  auto it = e.find(key);
  return it == e.end() ? 0 : it->second;
}

std::vector<int> GetList(const Entries& e, const char* lengthKey, const char* elementKey) {
  std::vector<int> out;
  for (int i = 0; i < Get(e, lengthKey); ++i) out.push_back(Get(e, elementKey + std::to_string(i)));
  return out;
}

// What a run does not own: it must come through every start and every resume unchanged.
Entries Meta(const Entries& e) {
  Entries out;
  for (const auto& [key, value] : e)
    if (key == KeepFileMgr::WorldMoneyName || key == KeepFileMgr::SolveMaxWorldName ||
        key.rfind(KeepFileMgr::EquipmentGradeName, 0) == 0)
      out.emplace(key, value);
  return out;
}

std::string Describe(const Entries& e) {
  std::ostringstream out;
  out << "{";
  for (const auto& [key, value] : e) out << " '" << key << "'=" << value;
  out << " }";
  return out.str();
}

// The keys on which two saves differ.
std::string Difference(const Entries& a, const Entries& b) {
  std::string out;
  std::set<std::string> keys;
  for (const auto& [key, value] : a) keys.insert(key);
  for (const auto& [key, value] : b) keys.insert(key);
  for (const std::string& key : keys) {
    auto x = a.find(key), y = b.find(key);
    auto show = [&](const Entries& e, Entries::const_iterator it) {
      return it == e.end() ? std::string("none") : std::to_string(it->second);
    };
    if (x == a.end() || y == b.end() || x->second != y->second)
      out += " '" + key + "' " + show(a, x) + "/" + show(b, y);
  }
  return out;
}

Entries ReadStore(const std::string& path) {
  if (!fs::exists(path)) return {};
  return Engine::SqliteKeyValueStore::Open(path)->Entries();
}

// "saving in S<TAB>key=value<TAB>...": the scene active at the commit and every key.
Entries ParseSaving(const std::string& line, int& scene) {
  Entries out;
  std::istringstream in(line);
  std::string item;
  std::getline(in, item, '\t');
  scene = std::stoi(item.substr(std::string("saving in ").size()));
  while (std::getline(in, item, '\t')) {
    const size_t eq = item.rfind('=');
    out[item.substr(0, eq)] = std::stoi(item.substr(eq + 1));
  }
  return out;
}

std::vector<int> ParseList(const std::string& text) {
  std::vector<int> out;
  if (text == "-") return out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::stoi(item));
  return out;
}

// "word key value key value ..." after the line's first word.
std::map<std::string, std::string> Fields(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::istringstream in(line);
  std::string word, key, value;
  in >> word;
  while (in >> key >> value) fields[key] = value;
  return fields;
}

bool Starts(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

// The screens the player reports, with the scene each belongs to.
const std::vector<std::pair<std::string, int>> kScreens = {
    {"start", 0}, {"select", 1}, {"equipment", 1}, {"loading", 2}, {"fight", 3}, {"reward", 3},
    {"shop", 3},  {"event", 3},  {"settings", 3},  {"lose", 3},    {"win", 3}};

struct Kill {
  std::string target;                   // the screen after which the kill comes; empty: none
  std::chrono::microseconds after{0};   // how long after the player reported it
  std::chrono::milliseconds latest{0};  // the kill comes by then in any case
};

struct Child {
  std::vector<std::string> lines;
  bool killed = false;
  int status = 0;
  std::string hit = "start";  // the last screen the player reported before it died
};

// Runs the player until it exits or the kill comes.
Child RunPlayer(const std::string& save, uint64_t seed, int runs, const std::optional<Kill>& kill,
                const std::string& errFile) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  const std::string seedText = std::to_string(seed), runsText = std::to_string(runs);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    setenv("RINGFIGHT_SAVE", save.c_str(), 1);
    execl(RINGFIGHT_AUTOPLAY, RINGFIGHT_AUTOPLAY, "--seed", seedText.c_str(), "--runs", runsText.c_str(), "--pace-us",
          "100", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  Child child;
  std::string pending;
  const auto started = Clock::now();
  auto killAt = started + (kill ? std::chrono::duration_cast<Clock::duration>(kill->latest) : std::chrono::minutes(3));
  auto takeLines = [&] {
    size_t newline;
    while ((newline = pending.find('\n')) != std::string::npos) {
      child.lines.push_back(pending.substr(0, newline));
      pending.erase(0, newline + 1);
      const std::string& line = child.lines.back();
      if (kill && Starts(line, "at ") && line.substr(line.find(' ', 3) + 1) == kill->target)
        killAt = std::min(killAt, Clock::now() + kill->after);
    }
  };
  bool open = true;
  while (open) {
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(killAt - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    timespec wait{static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
    if (ppoll(&p, 1, &wait, nullptr) <= 0) continue;
    char buffer[65536];
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) {
      open = false;
      break;
    }
    pending.append(buffer, static_cast<size_t>(n));
    takeLines();
  }
  if (open) {
    ::kill(pid, SIGKILL);
    child.killed = true;
  }
  // What the player wrote before it died is still in the pipe; a line the kill cut off has no
  // newline and is left out.
  char buffer[65536];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) pending.append(buffer, static_cast<size_t>(n));
  takeLines();
  close(out[0]);
  waitpid(pid, &child.status, 0);
  for (const std::string& line : child.lines)
    if (Starts(line, "at ")) child.hit = line.substr(line.find(' ', 3) + 1);
  return child;
}

// One start of the player, line by line against the store it started on; then the store it left.
// `fresh` carries from one start to the next: the stored world was entered (or restarted, or gone
// on to) and its fight has not begun yet, so it must start at its first level.
void CheckStart(const Entries& before, const Child& child, const Entries& after, bool& fresh, int& resumed,
                int& resumedPastLevel0) {
  Entries committed = before, previous = before;
  std::optional<Entries> committing;
  bool committingFresh = false;  // the save being committed is the one of a tap that begins a run
  auto commit = [&](const Entries& entries, bool begins) {
    previous = committed;
    committed = entries;
    if (begins) fresh = true;
    if (Get(entries, KeepFileMgr::NowSelectWorldName) == 0) fresh = false;
  };
  const bool runStored = Get(before, KeepFileMgr::NowSelectWorldName) != 0;
  bool firstFight = true, sawSelect = false;
  int savesBeforeFirstFight = 0;
  for (size_t i = 0; i < child.lines.size(); ++i) {
    const std::string& line = child.lines[i];
    SCOPED_TRACE("line " + std::to_string(i) + ": " + line.substr(0, 160));
    if (Starts(line, "saving")) {
      ASSERT_FALSE(committing) << "a save began before the one before it was committed";
      int scene = 0;
      committing = ParseSaving(line, scene);
      // A world stored in the frame that goes to the loading screen is a run about to begin: the
      // world entered, restarted or gone on to.
      committingFresh = scene == 2 && Get(*committing, KeepFileMgr::NowSelectWorldName) != 0;
      if (firstFight) ++savesBeforeFirstFight;
    } else if (line == "saved") {
      ASSERT_TRUE(committing) << "a commit with no save";
      commit(*committing, committingFresh);
      committing.reset();
    } else if (Starts(line, "select ")) {
      auto f = Fields(line);
      sawSelect = true;
      EXPECT_FALSE(runStored && firstFight) << "a stored run must resume without showing the world select";
      const int max = std::clamp(Get(committed, KeepFileMgr::SolveMaxWorldName), 1, KeepFileMgr::MaxWorld);
      EXPECT_EQ(f["max"], std::to_string(max)) << Describe(Meta(committed));
      EXPECT_EQ(f["now"], std::to_string(max));
      EXPECT_EQ(f["bank"], std::to_string(Get(committed, KeepFileMgr::WorldMoneyName)));
    } else if (Starts(line, "equipment levels ")) {
      std::vector<int> shown = ParseList(Fields(line)["levels"]);
      for (size_t k = 0; k < shown.size(); ++k)
        EXPECT_EQ(shown[k], Get(committed, KeepFileMgr::EquipmentGradeName + std::to_string(k))) << "equipment " << k;
    } else if (line == "at 3 lose" || line == "at 3 win") {
      // The run ended is no longer stored: a start from here opens the world select.
      EXPECT_EQ(Get(committed, KeepFileMgr::NowSelectWorldName), 0);
      EXPECT_EQ(Get(committed, KeepFileMgr::EnemyAttackName), 0);
    } else if (Starts(line, "start ")) {
      // The set-up saved in the frame it ran, just before this line.
      // (A run taken up on its reward or shop panel says so first.)
      size_t last = i;
      while (last > 0 && Starts(child.lines[last - 1], "at 3 ")) --last;
      ASSERT_TRUE(last > 0 && child.lines[last - 1] == "saved") << "the fight began without saving";
      auto f = Fields(line);
      // A run kept as it stood (at a turn or a panel) is taken up as it stood, not at its level's
      // start; the run record stays as the level's start wrote it.
      const bool exact = f["exact"] == "1";
      std::optional<Script::RunSnapshot::Kept> kept;
      if (exact) {
        std::vector<int32_t> numbers;
        for (int k = 0; k < Get(before, Script::RunSnapshot::LengthKey); ++k)
          numbers.push_back(Get(before, Script::RunSnapshot::ElementKey + std::to_string(k)));
        std::string why;
        kept = Script::RunSnapshot::Parse(numbers, why);
        ASSERT_TRUE(kept) << "taken up exactly from a snapshot that " << why;
        ASSERT_TRUE(firstFight && runStored) << "only a resumed run is taken up exactly";
      }
      const int level = std::stoi(f["level"]);
      const std::vector<int> grades = ParseList(f["grades"]), props = ParseList(f["props"]);
      const bool resumes = firstFight && runStored;
      EXPECT_EQ(f["resumed"], resumes ? "1" : "0");
      if (resumes) {
        ++resumed;
        EXPECT_FALSE(sawSelect);
        EXPECT_EQ(savesBeforeFirstFight, 1) << "nothing is written between the start and the fight's set-up";
        EXPECT_EQ(std::stoi(f["world"]), Get(before, KeepFileMgr::NowSelectWorldName));
        if (fresh) {
          EXPECT_EQ(level, 0) << "a world entered but not yet begun starts at its first level";
        } else {
          ASSERT_EQ(Get(before, KeepFileMgr::SlotValueListLength), 16) << "a run in progress has its record";
          // The run resumes at the start of the level it was fighting, as it was saved.
          if (Get(before, KeepFileMgr::NowLevel) > 0) ++resumedPastLevel0;
          EXPECT_EQ(level, Get(before, KeepFileMgr::NowLevel));
        }
        if (!fresh && kept) {
          EXPECT_EQ(std::stoi(f["money"]), kept->money);
          EXPECT_EQ(std::stoi(f["attribute"]), kept->attribute);
          EXPECT_EQ(grades, kept->levels);
          EXPECT_EQ(props, kept->props);
          EXPECT_EQ(std::stoi(f["enemyAttack"]), kept->enemyStands ? kept->attack : -1);
        } else if (!fresh) {
          EXPECT_EQ(std::stoi(f["money"]), Get(before, KeepFileMgr::MoneyName));
          EXPECT_EQ(std::stoi(f["attribute"]), Get(before, KeepFileMgr::AttributeName));
          EXPECT_EQ(grades, GetList(before, KeepFileMgr::SlotValueListLength, KeepFileMgr::SlotValueGrade));
          EXPECT_EQ(props, GetList(before, KeepFileMgr::PropListLength, KeepFileMgr::PropName));
          if (Get(before, KeepFileMgr::EnemyAttackName) != 0) {
            EXPECT_EQ(std::stoi(f["enemyAttack"]), Get(before, KeepFileMgr::EnemyAttackName));
          }
          // The run's world money is worked out afresh from the levels cleared: a kill on the
          // reward panel leaves the level to be fought again, and its money to be earned again.
        }
      } else {
        EXPECT_EQ(level, 0);
        EXPECT_EQ(std::stoi(f["world"]), Get(previous, KeepFileMgr::NowSelectWorldName));
      }
      if (level == 0 && !kept) {
        EXPECT_EQ(grades, std::vector<int>(16, 0));
        EXPECT_EQ(props, std::vector<int>(props.size(), 0));
      }
      // The set-up wrote the fight as it stands, and nothing but the run.
      EXPECT_EQ(Meta(committed), Meta(previous)) << Difference(Meta(committed), Meta(previous));
      EXPECT_EQ(Get(committed, KeepFileMgr::NowSelectWorldName), std::stoi(f["world"]));
      EXPECT_EQ(Get(committed, KeepFileMgr::NowLevel), level);
      if (kept) {
        // The record as it was: the kept numbers are the snapshot's.
        for (const char* key : {KeepFileMgr::MoneyName, KeepFileMgr::AttributeName})
          EXPECT_EQ(Get(committed, key), Get(before, key)) << key;
        // (No attack saved: the set-up writes the attack the enemy factory gave.)
        if (Get(before, KeepFileMgr::EnemyAttackName) != 0) {
          EXPECT_EQ(Get(committed, KeepFileMgr::EnemyAttackName), Get(before, KeepFileMgr::EnemyAttackName));
        }
        EXPECT_EQ(GetList(committed, KeepFileMgr::SlotValueListLength, KeepFileMgr::SlotValueGrade),
                  GetList(before, KeepFileMgr::SlotValueListLength, KeepFileMgr::SlotValueGrade));
        EXPECT_EQ(GetList(committed, KeepFileMgr::PropListLength, KeepFileMgr::PropName),
                  GetList(before, KeepFileMgr::PropListLength, KeepFileMgr::PropName));
        firstFight = false;
        fresh = false;
        continue;
      }
      EXPECT_EQ(Get(committed, KeepFileMgr::MoneyName), std::stoi(f["money"]));
      EXPECT_EQ(Get(committed, KeepFileMgr::AttributeName), std::stoi(f["attribute"]));
      EXPECT_EQ(Get(committed, KeepFileMgr::EnemyAttackName), std::stoi(f["enemyAttack"]));
      EXPECT_EQ(GetList(committed, KeepFileMgr::SlotValueListLength, KeepFileMgr::SlotValueGrade), grades);
      EXPECT_EQ(GetList(committed, KeepFileMgr::PropListLength, KeepFileMgr::PropName), props);
      firstFight = false;
      fresh = false;
    }
    if (::testing::Test::HasFatalFailure()) return;
  }
  if (!runStored && child.lines.size() > 1 && child.lines[1] != "at 1 select")
    ADD_FAILURE() << "with no run stored the game opens on the world select, not on " << child.lines[1];
  if (!runStored && !sawSelect) {
    EXPECT_EQ(savesBeforeFirstFight, 0) << "nothing is written before the world select";
  }

  // The file holds the last whole save, or the one being committed as the kill came.
  if (after == committed) return;
  if (committing && after == *committing) return commit(*committing, committingFresh);
  ADD_FAILURE() << "the store after the kill differs from the last committed save:" << Difference(after, committed)
                << (committing ? "\nand from the save being committed:" + Difference(after, *committing) : "");
}

class AutoplayKill : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ringfight-kill-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(AutoplayKill, EveryStartLandsOnTheLastCommittedSave) {
  const std::string save = (dir_ / "save.sqlite3").string();
  const std::string errors = (dir_ / "player.log").string();
  uint32_t seed = 20261224;
  if (const char* s = std::getenv("RINGFIGHT_KILL_SEED")) seed = static_cast<uint32_t>(std::strtoul(s, nullptr, 10));
  SCOPED_TRACE("kill seed " + std::to_string(seed) + " (RINGFIGHT_KILL_SEED); the player's log: " + errors);
  std::mt19937 rng(seed);
  const bool verbose = std::getenv("KILLTEST_VERBOSE") != nullptr;

  std::map<std::string, int> hits;  // screen -> kills that landed on it
  int kills = 0, resumed = 0, resumedPastLevel0 = 0, starts = 0;
  bool fresh = false;
  auto missing = [&] {
    std::vector<std::string> out;
    for (const auto& [screen, scene] : kScreens)
      if (!hits.count(screen)) out.push_back(screen);
    return out;
  };
  // 30 kills, each aimed at the screens in turn, soon after the player reports it or at a random
  // moment if it does not come; then a few more tries, given time, at any screen not hit yet.
  for (size_t aim = 0;; ++aim) {
    std::vector<std::string> left = missing();
    if (kills >= 30 && left.empty()) break;
    ASSERT_LT(aim, 30 + 3 * kScreens.size()) << "screens never hit: " << ::testing::PrintToString(left);
    Kill kill;
    kill.after = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 800)(rng));
    if (aim < 30) {
      kill.target = kScreens[aim % kScreens.size()].first;
      kill.latest = std::chrono::milliseconds(std::uniform_int_distribution<int>(200, 4000)(rng));
    } else {
      kill.target = left.front();
      kill.latest = std::chrono::seconds(20);
    }
    const uint64_t childSeed = 100 + static_cast<uint64_t>(starts);

    const Entries before = ReadStore(save);
    Child child = RunPlayer(save, childSeed, 0, kill, errors);
    const Entries after = ReadStore(save);
    SCOPED_TRACE("start " + std::to_string(starts) + " (player seed " + std::to_string(childSeed) + ", aimed at " +
                 kill.target + ", hit " + child.hit + "), store before it: " + Describe(before));
    ++starts;
    ASSERT_TRUE(child.killed) << "the player stopped by itself; see " << errors
                              << (child.lines.empty() ? "" : "; last line: " + child.lines.back());
    ++kills;
    ++hits[child.hit];
    if (verbose)
      std::printf("start %d aimed at %s hit %s after %zu lines\n", starts - 1, kill.target.c_str(), child.hit.c_str(),
                  child.lines.size());
    CheckStart(before, child, after, fresh, resumed, resumedPastLevel0);
    if (HasFailure()) return;
  }

  // On to the end of a run.
  {
    const Entries before = ReadStore(save);
    Child child = RunPlayer(save, 7, 1, std::nullopt, errors);
    const Entries after = ReadStore(save);
    SCOPED_TRACE("the last start, store before it: " + Describe(before));
    ASSERT_FALSE(child.killed) << "the last run did not end";
    ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0)
        << "the player failed; see " << errors << (child.lines.empty() ? "" : "; last line: " + child.lines.back());
    ASSERT_FALSE(child.lines.empty());
    EXPECT_TRUE(Starts(child.lines.back(), "end win") || Starts(child.lines.back(), "end lose")) << child.lines.back();
    CheckStart(before, child, after, fresh, resumed, resumedPastLevel0);
  }

  std::string tally;
  std::set<int> scenes;
  for (const auto& [screen, scene] : kScreens) {
    tally += " " + screen + " " + std::to_string(hits[screen]);
    if (hits[screen]) scenes.insert(scene);
  }
  std::printf("%d kills over %d starts:%s; %d resumed runs (%d past level 0)\n", kills, starts, tally.c_str(), resumed,
              resumedPastLevel0);
  EXPECT_EQ(scenes, (std::set<int>{0, 1, 2, 3}));
  EXPECT_GE(resumed, 5);
  EXPECT_GE(resumedPastLevel0, 2);
  // The save was never found damaged (a damaged file is moved aside, never read).
  for (auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
  }
}

}  // namespace
