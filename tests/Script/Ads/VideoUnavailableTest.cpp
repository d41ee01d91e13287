// With no video to be had (offline, as RINGFIGHT_ADS_OFFLINE=1 makes it, or a broken ads.json), a
// video button says so over itself for a moment instead of doing nothing visible, in the game's
// language and within the button; the free level is not given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Ads/ADMgr.h"
#include "Assets/Script/Ads/VideoUnavailableNote.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Select/Equipment/EquipmentItem.h"
#include "Assets/Script/Select/Equipment/EquipmentUpgradeBar.h"
#include "Assets/Script/Settings/GameSettings.h"
#include "Assets/Script/Settings/TextTable.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/RewardedVideoLocalProvider.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/LayoutCheck.h"
#include "Tools/TestKit/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Script::Ads::VideoUnavailableNote;

// The shipped assets, but for a settings file that is not JSON.
fs::path AssetsWithBrokenAdSettings(const fs::path& dir) {
  const fs::path root = dir / "Assets";
  fs::create_directories(root / "Settings");
  for (const auto& entry : fs::directory_iterator(RINGFIGHT_ASSET_DIR))
    if (entry.path().filename() != "Settings") fs::create_symlink(entry.path(), root / entry.path().filename());
  std::ofstream(root / "Settings" / "ads.json") << "{\"mediaId\": 1000001, \"mediaKey\": ";
  return root;
}

TEST(VideoUnavailable, TheEquipmentScreensFreeButtonSaysSoOverItselfInEitherLanguage) {
  const fs::path dir = fs::temp_directory_path() / ("ringfight_no_video_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string broken = AssetsWithBrokenAdSettings(dir).string();
  struct Case {
    const char* what;
    std::string root;
    bool offline;
  } cases[] = {{"offline", RINGFIGHT_ASSET_DIR, true}, {"a broken ads.json", broken, false}};
  for (bool english : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (english ? ", in English" : ""));
      LogCapture log;  // the load errors are expected
      Engine::AssetStore assets(c.root);
      Engine::MemoryKeyValueStore store;
      Engine::HeadlessMedia media;
      Engine::Game game(assets, store, media);
      Engine::HeadlessRunner runner(game);
      Script::KeepFileMgr::Of(game).SetWorldMoney(0);
      auto provider = std::make_unique<Engine::RewardedVideoLocalProvider>(game);
      provider->offline = c.offline;
      game.SetRewardedVideo(std::move(provider));
      Scenes::AddADMgr(game.PersistentScene(), -1);
      Scenes::RegisterAll(game);
      if (english) {
        auto table = Script::Settings::GameSettings::Of(game).EnglishTexts();
        game.SetTextTranslator([table](const std::string& text) -> const std::string& { return table->Show(text); });
      }
      game.LoadScene(1);
      runner.Step();
      if (runner.Find("StartMove")) runner.ClickAt({270, 480});  // past the opening clip
      runner.Click("EquipmentButton");
      runner.Step();
      auto* bar = game.ActiveScene().FindComponent<Script::Select::EquipmentUpgradeBar>();
      ASSERT_TRUE(bar && !bar->Items().empty());
      Script::Select::EquipmentItem* row = bar->Items()[0].Get();
      const int level = row->NowLevel();
      Engine::SceneObject* button = &row->adButton->Object();
      auto noteShown = [&] {
        Engine::SceneObject* note = button->Find(VideoUnavailableNote::ObjectName);
        return note && note->ActiveInHierarchy();
      };
      runner.ClickAt(game.WindowRectOf(*button).Center());
      // At the first failed load, not only once the retries are done.
      ASSERT_TRUE(runner.RunUntil(noteShown, 1)) << "the button says nothing";
      Engine::SceneObject* text = button->Find(std::string(VideoUnavailableNote::ObjectName) + "/Text");
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->GetComponent<Engine::TextLabel>()->text, VideoUnavailableNote::Text);
      EXPECT_EQ(row->NowLevel(), level) << "no free level without a video";
      Engine::OffscreenRenderer renderer(assets, 540, 960);
      ASSERT_NE(renderer.Measure(), nullptr);
      EXPECT_EQ(LayoutCheck::TextOverflows(game, *renderer.Measure()), std::vector<std::string>{});
      if (english) {
        EXPECT_EQ(LayoutCheck::ChineseTexts(game, {"中文"}), std::vector<std::string>{});
      }
      // It goes a few seconds after the request has ended, and comes back at the next press.
      ASSERT_TRUE(runner.RunUntil([&game] { return !Script::Ads::ADMgr::Of(game)->Ading(); }, 10));
      runner.RunFor(VideoUnavailableNote::ShownSeconds + 0.5);
      EXPECT_FALSE(noteShown());
      runner.ClickAt(game.WindowRectOf(*button).Center());
      EXPECT_TRUE(runner.RunUntil(noteShown, 5)) << "pressed again";
    }
  }
  fs::remove_all(dir);
}

}  // namespace
