// Without a home folder to keep it in (HOME unset, or not writable), the save goes to a folder
// every start finds again, never to the folder the game happens to be started from, and the
// player is told where.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "Engine/Backend/Sdl/SdlPlatform.h"
#include "Tools/TestKit/ChildReport.h"
#include "Tools/TestKit/LogCapture.h"
#include "Tools/TestKit/TempFiles.h"

namespace {

namespace fs = std::filesystem;

struct HomeCase {
  const char* name;
  // Sets the environment up in the child (running as "nobody", whose home is /nonexistent).
  std::function<void(const std::string& dir)> prepare;
  const char* told;      // the start of what the player is told
  const char* expected;  // the save's path, under `dir` ("" for the current folder's)
};

class NoHomeFolder : public testing::TestWithParam<HomeCase> {};

TEST_P(NoHomeFolder, TheSaveGoesWhereEveryStartFindsItAndThePlayerIsTold) {
  if (geteuid() != 0) GTEST_SKIP() << "runs as the user nobody, which takes root";
  TestKit::TempDir dir;
  ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
  const std::string report = TestKit::ReportFromChild([&]() -> std::string {
    if (!TestKit::BecomeNobody()) return "cannot become nobody";
    std::string report;
    LogCapture quiet;
    unsetenv("RINGFIGHT_SAVE");
    unsetenv("XDG_DATA_HOME");
    setenv("TMPDIR", dir.path.c_str(), 1);
    if (chdir(dir.path.c_str()) != 0) return "cannot enter the test folder";
    GetParam().prepare(dir.path.string());
    std::string notice;
    const std::string path = Engine::SdlPlatform::SavePath(&notice);
    std::string again;
    const std::string second = Engine::SdlPlatform::SavePath(&again);
    const std::string expected = *GetParam().expected ? dir.File(GetParam().expected) : dir.File("save.sqlite3");
    if (path != expected) report += "the save is at " + path + ", not " + expected + "; ";
    if (second != path) report += "a second start looks elsewhere: " + second + "; ";
    if (notice.rfind(GetParam().told, 0) != 0) report += "the player is told: " + notice + "; ";
    if (notice.find(path) == std::string::npos) report += "the notice does not say where: " + notice + "; ";
    struct stat st {};
    if (*GetParam().expected && (stat(fs::path(path).parent_path().c_str(), &st) != 0 || (st.st_mode & 077) != 0))
      report += "the folder is open to others; ";
    return report;
  });
  EXPECT_EQ(report, "");
}

INSTANTIATE_TEST_SUITE_P(Homes, NoHomeFolder,
                         testing::Values(HomeCase{"HomeNotSet", [](const std::string&) { unsetenv("HOME"); },
                                                  "找不到主文件夹", "ringfight-65534/save.sqlite3"},
                                         // A home folder of root's, where nobody may write.
                                         HomeCase{"HomeNotWritable",
                                                  [](const std::string&) { setenv("HOME", "/root", 1); },
                                                  "主文件夹无法写入", "ringfight-65534/save.sqlite3"},
                                         // Someone else's link where the folder would be is not followed.
                                         HomeCase{"APlantedLinkIsRefused",
                                                  [](const std::string& dir) {
                                                    unsetenv("HOME");
                                                    fs::create_symlink("/tmp", dir + "/ringfight-65534");
                                                  },
                                                  "找不到主文件夹", ""}),
                         [](const testing::TestParamInfo<HomeCase>& info) { return std::string(info.param.name); });

}  // namespace
