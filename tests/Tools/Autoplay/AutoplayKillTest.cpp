// The run survives a kill at any moment: the seeded headless player plays world 1 on a save file
// and is killed with SIGKILL at 30 random moments. Each next start must resume the run at the
// start of the level that was being fought, with the money, attribute, slot levels and props of
// the last completed save (or start afresh when the run had ended); then the run plays on to a win
// or a loss.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Script/KeepFileMgr.h"
#include "Engine/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Script::KeepFileMgr;

// A run record: from a "start" or "save" line of the player, or from the store.
struct Record {
  int world = 0;
  int level = 0;
  int money = 0;
  int attribute = 0;
  int enemyAttack = 0;
  std::vector<int> grades;
  std::vector<int> props;

  bool SameSave(const Record& o) const {
    return level == o.level && money == o.money && attribute == o.attribute && enemyAttack == o.enemyAttack &&
           grades == o.grades && props == o.props;
  }
  std::string Describe() const {
    std::ostringstream out;
    out << "world " << world << " level " << level << " money " << money << " attribute " << attribute
        << " enemyAttack " << enemyAttack << " grades " << grades.size() << " props " << props.size();
    return out.str();
  }
};

std::vector<int> ParseList(const std::string& text) {
  std::vector<int> out;
  if (text == "-") return out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::stoi(item));
  return out;
}

// "word value word value ..." after the line's first word.
std::map<std::string, std::string> Fields(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::istringstream in(line);
  std::string word, key, value;
  in >> word;
  while (in >> key >> value) fields[key] = value;
  return fields;
}

Record FromLine(const std::string& line) {
  auto f = Fields(line);
  Record r;
  if (f.count("world")) r.world = std::stoi(f["world"]);
  r.level = std::stoi(f.at("level"));
  r.money = std::stoi(f.at("money"));
  r.attribute = std::stoi(f.at("attribute"));
  r.enemyAttack = std::stoi(f.at("enemyAttack"));
  r.grades = ParseList(f.at("grades"));
  r.props = ParseList(f.at("props"));
  return r;
}

std::vector<int> ReadList(const Engine::KeyValueStore& store, const char* lengthKey, const char* elementKey) {
  std::vector<int> out;
  int n = store.GetInt(lengthKey);
  for (int i = 0; i < n; ++i) out.push_back(store.GetInt(std::string(elementKey) + std::to_string(i)));
  return out;
}

Record FromStore(const std::string& path) {
  auto store = Engine::SqliteKeyValueStore::Open(path);
  Record r;
  r.world = store->GetInt(KeepFileMgr::NowSelectWorldName);
  r.level = store->GetInt(KeepFileMgr::NowLevel);
  r.money = store->GetInt(KeepFileMgr::MoneyName);
  r.attribute = store->GetInt(KeepFileMgr::AttributeName);
  r.enemyAttack = store->GetInt(KeepFileMgr::EnemyAttackName);
  r.grades = ReadList(*store, KeepFileMgr::SlotValueListLength, KeepFileMgr::SlotValueGrade);
  r.props = ReadList(*store, KeepFileMgr::PropListLength, KeepFileMgr::PropName);
  return r;
}

struct Child {
  std::vector<std::string> lines;
  bool killed = false;
  int status = 0;
};

// Runs the player until it exits or `killAfter` has passed, then kills it with SIGKILL.
Child RunPlayer(const std::string& save, uint64_t seed, std::optional<std::chrono::milliseconds> killAfter,
                const std::string& errFile) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  const std::string seedText = std::to_string(seed);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    setenv("RINGFIGHT_SAVE", save.c_str(), 1);
    execl(RINGFIGHT_AUTOPLAY, RINGFIGHT_AUTOPLAY, "--seed", seedText.c_str(), "--pace-us", "50",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  Child child;
  std::string pending;
  const auto deadline = Clock::now() + (killAfter ? *killAfter : std::chrono::milliseconds(120000));
  bool open = true;
  while (open) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) {
      open = false;
      break;
    }
    pending.append(buffer, static_cast<size_t>(n));
  }
  if (open) {
    kill(pid, SIGKILL);
    child.killed = true;
    // What the player wrote before it died is still in the pipe.
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) pending.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  waitpid(pid, &child.status, 0);
  std::istringstream in(pending);
  std::string line;
  // A line cut off by the kill has no newline; getline still gives it, so it is dropped below.
  while (std::getline(in, line)) child.lines.push_back(line);
  if (!pending.empty() && pending.back() != '\n' && !child.lines.empty()) child.lines.pop_back();
  return child;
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

TEST_F(AutoplayKill, EveryStartResumesTheLastCompletedSave) {
  const std::string save = (dir_ / "save.sqlite3").string();
  const std::string errors = (dir_ / "player.log").string();
  std::mt19937 rng(20261224);
  std::uniform_int_distribution<int> delay(5, 400);  // ms; a run of world 1 lasts about 0.1 to 1 s

  std::optional<Record> lastSave;  // the last save line any player printed
  int kills = 0, resumes = 0, resumedPastLevel0 = 0, runsEnded = 0;
  for (int start = 0; kills <= 30; ++start) {
    ASSERT_LT(start, 200) << "too many starts";
    const bool last = kills == 30;
    Record stored = fs::exists(save) ? FromStore(save) : Record{};
    Child child = RunPlayer(save, 7 + static_cast<uint64_t>(start),
                            last ? std::nullopt : std::optional(std::chrono::milliseconds(delay(rng))), errors);
    SCOPED_TRACE("start " + std::to_string(start) + ", store before it: " + stored.Describe());

    if (!child.killed) {
      ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0)
          << "the player failed; see " << errors << (child.lines.empty() ? "" : "; last line: " + child.lines.back());
    }
    if (child.lines.empty()) {
      ASSERT_TRUE(child.killed) << "a player that ran to its end said nothing";
      ++kills;
      continue;  // killed before its first frame was done: the store is as it was
    }

    // The fight as the set-up left it.
    const std::string& first = child.lines.front();
    ASSERT_EQ(first.rfind("start ", 0), 0u) << first;
    Record begun = FromLine(first);
    const bool resumed = Fields(first).at("resumed") == "1";
    const bool runInStore = stored.world != 0;
    ASSERT_EQ(resumed, runInStore) << first;
    if (runInStore) {
      ++resumes;
      if (stored.level > 0) ++resumedPastLevel0;
      // The save in the store is a whole save: the last one printed, or one the player made just
      // before the kill and had not printed yet (the next level, or the first save of a new run).
      if (lastSave) {
        const bool same = stored.SameSave(*lastSave);
        const bool freshSave = stored.level == 0 && stored.money == 10 && stored.attribute == 5 &&
                               stored.grades == std::vector<int>(16, 0) && stored.props == std::vector<int>(6, 0);
        const bool unprinted = stored.level == lastSave->level + 1 || freshSave;
        EXPECT_TRUE(same || unprinted) << "the store holds " << stored.Describe() << ", the last save printed was "
                                       << lastSave->Describe();
      }
      EXPECT_EQ(begun.world, stored.world);
      EXPECT_EQ(begun.level, stored.level) << "resumed at the start of the level being fought";
      EXPECT_EQ(begun.money, stored.money);
      EXPECT_EQ(begun.attribute, stored.attribute);
      EXPECT_EQ(begun.grades, stored.grades);
      EXPECT_EQ(begun.props, stored.props);
      if (stored.enemyAttack != 0) {
        EXPECT_EQ(begun.enemyAttack, stored.enemyAttack);
      }
    } else {
      EXPECT_EQ(begun.level, 0);
      EXPECT_EQ(begun.money, 10);
      EXPECT_EQ(begun.attribute, 5);
      EXPECT_EQ(begun.grades, std::vector<int>(16, 0));
      EXPECT_EQ(begun.props, std::vector<int>(6, 0));
    }

    for (const std::string& line : child.lines)
      if (line.rfind("save ", 0) == 0) lastSave = FromLine(line);
    const bool ended = child.lines.back().rfind("end ", 0) == 0;
    if (getenv("KILLTEST_VERBOSE"))
      std::printf("start %d: store %s; killed %d; %zu lines; last: %s\n", start, stored.Describe().c_str(),
                  child.killed, child.lines.size(), child.lines.back().c_str());
    if (ended) ++runsEnded;
    if (child.killed) {
      ++kills;
    } else {
      ASSERT_TRUE(ended) << child.lines.back();
      if (last) break;
    }
    if (HasFailure()) return;
  }
  EXPECT_EQ(kills, 30);
  std::printf("%d kills, %d resumed starts (%d past level 0), %d runs ended\n", kills, resumes, resumedPastLevel0,
              runsEnded);
  // The kills landed inside runs, and some runs went on past their first level.
  EXPECT_GE(resumes, 10);
  EXPECT_GE(resumedPastLevel0, 3);
  EXPECT_GE(runsEnded, 1);
  // The save was never found damaged (a damaged file is moved aside, never read).
  for (auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
}

}  // namespace
