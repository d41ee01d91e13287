// What keeps the game from starting is found before the first scene and said (in the window, and
// on the terminal, read here): a broken record, a picture that claims a huge size, a save path
// that is a dangling link, and a save another copy of the game has open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/SqliteKeyValueStore.h"
#include "Tools/TestKit/TempFiles.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string err;
};

Outcome Start(const fs::path& dir, const std::string& binary, const std::string& save) {
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy RINGFIGHT_SAVE='" + save + "' '" +
      binary + "' --frames 3 >/dev/null 2>'" + (dir / "err").string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TestKit::ReadBytes(dir / "err")};
}

class CannotStart : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ringfight_cannot_start_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(CannotStart, ABrokenRecordIsNamedBeforeAnyScene) {
  // The game beside its own Assets folder: the shipped one, with one record broken.
  const fs::path assets = dir_ / "Assets";
  fs::create_directories(assets);
  for (const auto& entry : fs::directory_iterator(RINGFIGHT_ASSET_DIR))
    if (entry.path().filename() != "Resources") fs::create_symlink(entry.path(), assets / entry.path().filename());
  fs::copy(fs::path(RINGFIGHT_ASSET_DIR) / "Resources", assets / "Resources", fs::copy_options::recursive);
  const fs::path record =
      assets / "Resources" / "BuffData" / fs::directory_iterator(assets / "Resources" / "BuffData")->path().filename();
  std::ofstream(record, std::ios::trunc) << "{\"id\": 1e400}";
  fs::create_symlink(RINGFIGHT_BINARY, dir_ / "ringfight");

  const Outcome run = Start(dir_, (dir_ / "ringfight").string(), (dir_ / "save.sqlite3").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(record.filename().string()), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir_ / "save.sqlite3")) << "the save is not touched";
}

TEST_F(CannotStart, APictureStatingAHugeSizeIsNamedBeforeAnyScene) {
  // The shipped Assets linked in, and among the pictures one that claims 60000x60000 pixels.
  const fs::path assets = dir_ / "Assets";
  fs::create_directories(assets / "Art");
  for (const auto& entry : fs::directory_iterator(RINGFIGHT_ASSET_DIR))
    if (entry.path().filename() != "Art") fs::create_symlink(entry.path(), assets / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(fs::path(RINGFIGHT_ASSET_DIR) / "Art"))
    fs::create_symlink(entry.path(), assets / "Art" / entry.path().filename());
  fs::copy_file(fs::path(RINGFIGHT_TEST_DATA) / "Engine" / "Art" / "huge.png", assets / "Art" / "huge.png");
  fs::create_symlink(RINGFIGHT_BINARY, dir_ / "ringfight");

  const Outcome run = Start(dir_, (dir_ / "ringfight").string(), (dir_ / "save.sqlite3").string());
  EXPECT_EQ(run.status, 1);
  // Named under the Assets folder, as records name their pictures.
  EXPECT_NE(run.err.find("] Art/huge.png: not a picture"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("60000x60000 pixels"), std::string::npos) << run.err;
}

TEST_F(CannotStart, ASavePathThatIsADanglingLinkIsLeftAsItIs) {
  const fs::path save = dir_ / "save.sqlite3";
  fs::create_symlink(dir_ / "moved" / "save.sqlite3", save);
  const Outcome run = Start(dir_, RINGFIGHT_BINARY, save.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("symbolic link"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(save)));
  EXPECT_FALSE(fs::exists(dir_ / "moved"));
}

TEST_F(CannotStart, ASecondCopyOnTheSameSaveSaysSoAndWritesNothing) {
  const fs::path save = dir_ / "save.sqlite3";
  auto first = Engine::SqliteKeyValueStore::Open(save.string());
  first->SetInt("WorldMoney", 640);
  first->CommitFrame();
  const std::string main = TestKit::ReadBytes(save), wal = TestKit::ReadBytes(save.string() + "-wal");

  const Outcome run = Start(dir_, RINGFIGHT_BINARY, save.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("already open"), std::string::npos) << run.err;
  EXPECT_EQ(TestKit::ReadBytes(save), main);
  EXPECT_EQ(TestKit::ReadBytes(save.string() + "-wal"), wal);
  EXPECT_FALSE(fs::exists(dir_ / "window.cfg")) << "not even the window's place is written";
  EXPECT_EQ(first->GetInt("WorldMoney"), 640);
}

}  // namespace
