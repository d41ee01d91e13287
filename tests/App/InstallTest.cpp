// make install as a player's desktop sees it: the game under a prefix with its data, a desktop
// entry that starts it and an icon; the installed game, started by name from anywhere, plays on
// the data installed with it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Tools/TestKit/TempFiles.h"

namespace {

namespace fs = std::filesystem;

TEST(Install, PutsTheGameItsDataItsEntryAndItsIconUnderThePrefix) {
  fs::path dir = fs::temp_directory_path() / ("ringfight_install_test_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::path prefix = dir / "prefix";
  std::string install = std::string("'") + RINGFIGHT_CMAKE + "' --install '" + RINGFIGHT_BUILD_DIR + "' --prefix '" +
                        prefix.string() + "' >'" + (dir / "install.log").string() + "' 2>&1";
  fs::create_directories(dir);
  ASSERT_EQ(std::system(install.c_str()), 0) << TestKit::ReadBytes(dir / "install.log");

  const fs::path binary = prefix / "bin" / "ringfight";
  EXPECT_TRUE(fs::exists(binary));
  EXPECT_TRUE(fs::exists(prefix / "share/ringfight/Assets/Resources/WorldData/wd_1.json"));
  EXPECT_TRUE(fs::exists(prefix / "share/ringfight/Assets/Text/en.txt"));
  EXPECT_FALSE(fs::exists(prefix / "share/ringfight/Assets/Script")) << "the code is in the program";
  EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/scalable/apps/ringfight.svg"));
  EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/256x256/apps/ringfight.png"));
  std::string entry = TestKit::ReadBytes(prefix / "share/applications/ringfight.desktop");
  EXPECT_NE(entry.find("\nExec=" + binary.string() + "\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=ringfight\n"), std::string::npos) << entry;

  // Started by name, from another folder: the data it finds is the installed data.
  std::string run = "cd '" + dir.string() +
                    "' && ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                    "RINGFIGHT_SAVE='" + (dir / "save.sqlite3").string() + "' PATH='" + (prefix / "bin").string() +
                    ":/usr/bin:/bin' ringfight --verbose --frames 3 >'" + (dir / "out").string() + "' 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << TestKit::ReadBytes(dir / "out");
  EXPECT_NE(TestKit::ReadBytes(dir / "out").find("the game's data: " + (prefix / "share/ringfight/Assets").string()),
            std::string::npos)
      << TestKit::ReadBytes(dir / "out");
  // Its labels' font, where the build made one: the installed cut. A start's first frames are the
  // opening clip, with nothing drawn under it; the select screen's labels come once it has played.
  std::string longer = run;
  longer.replace(longer.find("--frames 3"), 10, "--frames 240");
  ASSERT_EQ(std::system(longer.c_str()), 0) << TestKit::ReadBytes(dir / "out");
  if (fs::exists(std::string(RINGFIGHT_BUILD_DIR) + "/Fonts/ringfight.ttf")) {
    const fs::path font = prefix / "share/ringfight/Fonts/ringfight.ttf";
    EXPECT_TRUE(fs::exists(font));
    EXPECT_NE(TestKit::ReadBytes(dir / "out").find("labels are drawn with the game's font \"" + font.string() + "\""),
              std::string::npos)
        << TestKit::ReadBytes(dir / "out");
  }
  fs::remove_all(dir);
}

}  // namespace
