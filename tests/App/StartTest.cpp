// The game's start as a player sees it in the terminal: one line saying that it starts and where
// its save and log live, and none of the developer notes.
#include <gtest/gtest.h>
#include <sys/wait.h>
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

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

// The program with `args`, on the dummy drivers, with a save of its own (nothing should touch it).
Outcome RunGame(const std::string& args) {
  auto dir = std::filesystem::temp_directory_path() / ("ringfight_args_test_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RINGFIGHT_SAVE='" +
                        (dir / "save.sqlite3").string() + "' '" + RINGFIGHT_BINARY + "' " + args + " >'" +
                        (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  int status = std::system(command.c_str());
  Outcome run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
  EXPECT_FALSE(std::filesystem::exists(dir / "save.sqlite3")) << args << ": the game started";
  std::filesystem::remove_all(dir);
  return run;
}

TEST(Start, HelpListsTheOptionsAndTheEnvironmentAndExits) {
  Outcome run = RunGame("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* word : {"--check-data", "--frames", "--verbose", "RINGFIGHT_SAVE", "RINGFIGHT_ADS_OFFLINE",
                           "RINGFIGHT_VERBOSE", "RINGFIGHT_CACHE"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

TEST(Start, AnUnknownOptionOrAFrameCountThatIsNoNumberIsRefused) {
  for (const char* args : {"--fullscreen", "play", "--frames", "--frames ten"}) {
    Outcome run = RunGame(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("ringfight --help"), std::string::npos) << args << ": " << run.err;
    EXPECT_EQ(run.out, "") << args;
  }
}

}  // namespace
