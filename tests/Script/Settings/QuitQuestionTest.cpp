// The quit question says the progress is saved only while the save takes writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Settings/QuitQuestion.h"
#include "Engine/Assets.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/SqliteKeyValueStore.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/LogCapture.h"
#include "Tools/TestKit/TempFiles.h"
#include "tests/Engine/FaultyDisk.h"

namespace {

using Script::Settings::QuitQuestion;

// Asks the same running game three times: with the disk working, with it full, and after the
// held-back save has gone through.
TEST(QuitQuestion, SaysProgressIsSavedOnlyWhileItIs) {
  TestKit::TempDir dir;
  FaultyDisk disk;
  LogCapture log;
  auto store = Engine::SqliteKeyValueStore::Open(dir.File("save.sqlite3"));
  Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);
  Engine::HeadlessMedia media;
  Engine::Game game(assets, *store, media);
  Scenes::RegisterAll(game);
  Engine::HeadlessRunner runner(game);
  game.LoadScene(1);
  runner.Step();
  // The opening clip may cover the select screen; it is tapped away only when it is there.
  if (runner.Find("StartMove")) runner.ClickAt({270, 480});
  // Takes the text while the question is open, then closes both panels so that the next call
  // starts from the same screen.
  const auto asked = [&] {
    runner.Click("Canvas/SettingsButton");
    runner.Click("Canvas/SettingsPanel/QuitGameButton");
    const std::string text = runner.Find("Canvas/QuitQuestion/QuestionText")->GetComponent<Engine::TextLabel>()->text;
    runner.Click("Canvas/QuitQuestion/CancelButton");
    runner.Click("Canvas/SettingsPanel/CloseButton");
    return text;
  };
  EXPECT_EQ(asked(), QuitQuestion::QuestionText);

  // The disk fills: the next frame's writes stay in memory.
  disk.full = true;
  // Changed money gives the next frame something to write; the assertion after it proves that the
  // write failed before the question is asked.
  Script::KeepFileMgr::Of(game).SetWorldMoney(55);
  runner.Step();
  ASSERT_FALSE(store->ProgressIsSaved());
  EXPECT_EQ(asked(), QuitQuestion::UnsavedQuestionText);
  // Checks the constant itself, so a rewording cannot bring the claim back.
  EXPECT_EQ(std::string(QuitQuestion::UnsavedQuestionText).find("进度已自动保存"), std::string::npos);

  disk.full = false;
  // Writes at once what stayed in memory, with no frame stepped.
  ASSERT_TRUE(store->SaveNow());
  EXPECT_EQ(asked(), QuitQuestion::QuestionText);
}

}  // namespace
