// Log routing: developer notes can be kept off the terminal while the log file keeps every line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Log.h"

namespace {

using Engine::Log;
using Engine::LogLevel;

// Captures stderr twice, once at Warning and once at Debug, and compares both texts with the file,
// which must hold all four lines in call order.
TEST(Log, BelowTheTerminalLevelLinesGoToTheFileOnly) {
  std::string file = (std::filesystem::temp_directory_path() / "ringfight_log_test.log").string();
  // A file left by an earlier run would upset the exact comparison below.
  std::filesystem::remove(file);
  Log::SetFile(file);
  Log::SetTerminalLevel(LogLevel::Warning);
  testing::internal::CaptureStderr();
  Log::Info("GameEventBar: a note for developers");
  Log::Warning("a warning");
  Log::Error("an error");
  std::string terminal = testing::internal::GetCapturedStderr();
  // The level is static, so this both sets up the second capture and restores it for later tests.
  Log::SetTerminalLevel(LogLevel::Debug);
  testing::internal::CaptureStderr();
  Log::Info("verbose again");
  std::string verbose = testing::internal::GetCapturedStderr();
  // Log moves off the file before it is read and removed.
  Log::SetFile("");

  EXPECT_EQ(terminal, "[warning] a warning\n[error] an error\n");
  EXPECT_EQ(verbose, "[info] verbose again\n");
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(
      all.str(),
      "[info] GameEventBar: a note for developers\n[warning] a warning\n[error] an error\n[info] verbose again\n");
  std::filesystem::remove(file);
}

}  // namespace
