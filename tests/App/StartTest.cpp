// The game's start as a player sees it in the terminal: one line saying that it starts and where
// its save and log live, and none of the developer notes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Start, OneLineSaysTheGameStartsAndWhereItsSaveLives) {
  auto dir = std::filesystem::temp_directory_path() / ("ringfight_start_test_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string save = (dir / "save.sqlite3").string();
  // Only what reaches the terminal is read here; a leak report of the sanitizer build would be
  // text on it too, so leaks are left to the in-process tests.
  std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RINGFIGHT_SAVE='" +
                        save + "' '" + RINGFIGHT_BINARY + "' --frames 3 >'" + (dir / "out").string() + "' 2>'" +
                        (dir / "err").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(dir / "err");

  std::string out = Slurp(dir / "out");
  EXPECT_EQ(out, "Ring Fight is starting; save: " + save + " (log: " + (dir / "ringfight.log").string() + ")\n");
  EXPECT_EQ(Slurp(dir / "err").find("[info]"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir / "ringfight.log"));
  std::filesystem::remove_all(dir);
}

}  // namespace
