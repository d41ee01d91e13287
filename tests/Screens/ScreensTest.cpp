// Every screen of the game in its real window: the screenshot tour (tests/Screens/Tour) plays the
// game under a private Xvfb from a fresh save, in Chinese and in English, and each screen's
// picture is kept in the build folder (screens/<language>/, screens/<language>-<text size>/ for
// the larger texts) for people to look at; each language is toured at every text size. The tour fails
// a screen it cannot reach, a label whose text is larger than its rectangle or its panel, an
// empty picture box, anything logged as a warning and, in English, any Chinese text left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The screens in the order the tour meets them.
const std::vector<std::string> kScreens = {
    "01-startup", "02-select", "02a-world-tip", "02b-lock-tip", "03-equipment",   "03a-equipment-tip",
    "04-loading", "05-fight",  "05a-enemy-tip", "05b-buff-tip", "05c-attack-tip", "06-upgrade",
    "07-max",     "08-event",  "09-shop",       "10-settings",  "10a-money-tip",  "11-game-settings",
    "12-quit",    "13-reward", "14-lose",       "15-video",     "16-win",         "17-history"};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

// An X server of its own on a display it picks itself (-displayfd), its screen kept in a file.
class Xvfb {
 public:
  explicit Xvfb(const fs::path& screenDir) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "540x960x24", "-fbdir", screenDir.c_str(),
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    std::string number;
    // The server writes its display number and a newline once it takes clients.
    while (pid_ > 0 && poll(&p, 1, 10000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  // Empty when the server did not start.
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The game in each of its languages (Chinese, its own, and English, as a player who chose it), at
// each text size.
struct Tour {
  const char* language;
  int textSize;
};
void PrintTo(const Tour& t, std::ostream* os) { *os << t.language << " at " << t.textSize << " %"; }
class Screens : public ::testing::TestWithParam<Tour> {};

TEST_P(Screens, EveryScreenIsReachedDrawnWholeAndItsTextFits) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the screenshot tour runs in the release build";
#endif
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/deps installs it): no screenshot tour";
  const fs::path work =
      fs::temp_directory_path() / ("ringfight_screens_" + std::string(GetParam().language) + "_" +
                                   std::to_string(GetParam().textSize) + "_" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  Xvfb server(work);
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";

  const std::string language = GetParam().language;
  const std::string size = std::to_string(GetParam().textSize);
  const fs::path out = fs::path(RINGFIGHT_SCREENS_DIR) / (size == "100" ? language : language + "-" + size);
  const fs::path report = work / "report";
  const std::string command = "DISPLAY=" + server.Display() + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '" +
                              RINGFIGHT_SCREENS + "' --lang " + language + " --text-size " + size + " --out '" +
                              out.string() + "' --framebuffer '" + (work / "Xvfb_screen0").string() + "' >'" +
                              report.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string said = Slurp(report);
  EXPECT_EQ(status, 0) << said;
  for (const std::string& screen : kScreens) {
    const fs::path picture = out / (screen + ".png");
    EXPECT_TRUE(fs::exists(picture) && fs::file_size(picture) > 0) << "no picture of " << screen;
    EXPECT_NE(said.find("screen " + screen + ": ok"), std::string::npos) << said;
  }
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Languages, Screens,
                         ::testing::Values(Tour{"zh", 100}, Tour{"en", 100}, Tour{"zh", 125}, Tour{"en", 125},
                                           Tour{"zh", 150}, Tour{"en", 150}),
                         [](const ::testing::TestParamInfo<Tour>& info) {
                           const Tour& t = info.param;
                           return std::string(t.language) + (t.textSize == 100 ? "" : std::to_string(t.textSize));
                         });

}  // namespace
