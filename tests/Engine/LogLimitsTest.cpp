// The log file stays readable and small: the last run's log is kept beside it, a repeated
// warning is said once and counted, a long line is cut, and a full file starts anew.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Engine/Log.h"
#include "Tools/TestKit/TempFiles.h"

namespace {

namespace fs = std::filesystem;
using Engine::Log;

// Gives each test a folder named after the process, so test processes running side by side do not
// share log files. Log's settings are static and outlast a test, so TearDown points it away from
// file_ before deleting the folder and sets the terminal level back to Debug.
class LogLimits : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ringfight_log_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    file_ = (dir_ / "ringfight.log").string();
    Log::SetTerminalLevel(Engine::LogLevel::Error);
  }
  void TearDown() override {
    Log::SetFile("");
    Log::SetTerminalLevel(Engine::LogLevel::Debug);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::string file_;
};

TEST_F(LogLimits, ThePreviousRunsLogIsKeptOnce) {
  Log::SetFile(file_);
  Log::Info("first run");
  // Setting the same path again stands for a new run: the current file becomes ".1" and replaces
  // the one kept there, so the first run's text is gone after the third call.
  Log::SetFile(file_);
  Log::Info("second run");
  Log::SetFile(file_);
  Log::Info("third run");
  Log::SetFile("");
  EXPECT_EQ(TestKit::ReadBytes(file_), "[info] third run\n");
  EXPECT_EQ(TestKit::ReadBytes(file_ + ".1"), "[info] second run\n");
  EXPECT_FALSE(fs::exists(file_ + ".2"));
}

TEST_F(LogLimits, ARepeatedWarningIsSaidOnceWithItsCount) {
  Log::SetFile(file_);
  for (int turn = 0; turn < 78; ++turn) {
    Log::Warning("EnemyBar: no enemy to attack");
    // A different line between the warnings shows that repeats are counted even when they do not
    // follow each other directly.
    Log::Info("turn " + std::to_string(turn));
  }
  Log::SetFile("");
  const std::string text = TestKit::ReadBytes(file_);
  size_t said = 0;
  for (size_t at = text.find("no enemy to attack"); at != std::string::npos;
       at = text.find("no enemy to attack", at + 1))
    ++said;
  EXPECT_EQ(said, 2u) << "once, and once more with the count";
  // Of 78 warnings the first is written in full, which leaves 77 for the count.
  EXPECT_NE(text.find("[warning] said 77 more times: EnemyBar: no enemy to attack"), std::string::npos) << text;
  EXPECT_NE(text.find("[info] turn 77"), std::string::npos);
}

TEST_F(LogLimits, ALongLineIsCutAndAFullFileStartsAnew) {
  Log::SetFile(file_);
  Log::Info(std::string(10000, 'x'));
  const std::string first = TestKit::ReadBytes(file_);
  EXPECT_LT(first.size(), Log::kMaxLineBytes + 100);
  // 10000 bytes less the 8000 reported leaves 2000 kept.
  EXPECT_NE(first.find("(8000 more bytes)"), std::string::npos);
  // 2000 lines of just over 1000 bytes come to about 2 MB.
  for (int i = 0; i < 2000; ++i) Log::Info(std::to_string(i) + std::string(1000, 'y'));
  Log::SetFile("");
  EXPECT_LE(fs::file_size(file_), Log::kMaxFileBytes);
  EXPECT_LE(fs::file_size(file_ + ".1"), Log::kMaxFileBytes + 200);
  EXPECT_NE(TestKit::ReadBytes(file_).find("1999yyy"), std::string::npos) << "the newest lines are in the file";
}

}  // namespace
