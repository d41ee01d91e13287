// The player's settings, changed on the settings panel as a player does: stored beside the save
// keys and never in their place, in effect at once and again after a restart; the speed scales
// the game's time and nothing else; the English texts are shown over the game's own, which stay
// as they are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Ads/ADMgr.h"
#include "Assets/Script/Ads/VideoUnavailableNote.h"
#include "Assets/Script/Fight/Guide/FightGuide.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/FreeUpgradeSlotValue.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/SceneLoad/LoadingScreen.h"
#include "Assets/Script/Settings/GameSettings.h"
#include "Assets/Script/Settings/SettingsUI.h"
#include "Assets/Script/Settings/TextTable.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Backend/Web/WebSaveTexts.h"
#include "Engine/RewardedVideoLocalProvider.h"
#include "Engine/RewardedVideoOverlay.h"
#include "Engine/SqliteKeyValueStore.h"
#include "Engine/Widgets.h"
#include "tests/Script/FightFixture.h"

namespace {

using Script::Settings::GameSettings;
using Script::Settings::Language;
using Script::Settings::TextTable;

// A game as the program makes one, on a save file: every start is a new game over the same file.
struct GameOnFile {
  explicit GameOnFile(const std::string& path) : store(Engine::SqliteKeyValueStore::Open(path)) {
    Scenes::RegisterAll(game);
  }
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  std::unique_ptr<Engine::SqliteKeyValueStore> store;
  Engine::HeadlessMedia media;
  Engine::Game game{assets, *store, media};
  Engine::HeadlessRunner runner{game};

  // The select screen, its opening clip tapped away, and the settings panel opened.
  void OpenSettingsOnTheSelectScreen() {
    game.LoadScene(1);
    runner.Step();
    if (runner.Find("StartMove")) runner.ClickAt({270, 480});
    runner.Click("Canvas/SettingsButton");
  }
  std::string Shown(const char* path) { return runner.Find(path)->GetComponent<Engine::TextLabel>()->text; }
  // What the frame draws for a label (its translation, when there is one).
  std::string Drawn(const char* path) {
    Engine::DrawList list;
    game.BuildDrawList(list);
    Engine::Rect r = game.WindowRectOf(*runner.Find(path));
    for (auto& c : list)
      if (c.kind == Engine::DrawCommand::Kind::Text && c.rect.x == r.x && c.rect.y == r.y) return c.text;
    return "<not drawn>";
  }
};

std::string TempSave(const char* name) {
  std::string file = "ringfight_settings_";
  file += name;
  file += std::to_string(getpid()) + ".sqlite3";
  auto path = std::filesystem::temp_directory_path() / file;
  for (const char* tail : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + tail);
  return path.string();
}

TEST(Settings, WhatThePanelChangesHoldsAtOnceAndAfterARestart) {
  std::string save = TempSave("restart");
  {
    GameOnFile g(save);
    Script::KeepFileMgr::Of(g.game).SetWorldMoney(77);  // progress of the player's, which no setting may touch
    g.runner.Step();
    g.OpenSettingsOnTheSelectScreen();
    for (int i = 0; i < 3; ++i) g.runner.Click("Canvas/SettingsPanel/MusicDown");
    g.runner.Click("Canvas/SettingsPanel/EffectsMute");
    g.runner.Click("Canvas/SettingsPanel/Speed3");
    g.runner.Click("Canvas/SettingsPanel/English");
    g.runner.Click("Canvas/SettingsPanel/TextSize3");
    g.runner.Click("Canvas/SettingsPanel/ReducedMotionSwitch");
    EXPECT_FLOAT_EQ(g.game.TextScale(), 1.5f);
    EXPECT_EQ(g.Shown("Canvas/SettingsPanel/ReducedMotionSwitch/Text"), "开");
    EXPECT_FLOAT_EQ(g.media.musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(g.media.effectsVolume, 0.0f);
    EXPECT_FLOAT_EQ(g.game.TimeScale(), 3.0f);
    EXPECT_EQ(g.Drawn("Canvas/SettingsPanel/Caption"), "Settings");
    EXPECT_EQ(g.Shown("Canvas/SettingsPanel/MusicValue"), "70%");
    EXPECT_EQ(g.Shown("Canvas/SettingsPanel/EffectsMute/Text"), "已静音");
  }
  GameOnFile again(save);
  EXPECT_FLOAT_EQ(again.media.musicVolume, 0.7f);
  EXPECT_FLOAT_EQ(again.media.effectsVolume, 0.0f) << "still muted";
  EXPECT_FLOAT_EQ(again.game.TimeScale(), 3.0f);
  EXPECT_FLOAT_EQ(again.game.TextScale(), 1.5f);
  EXPECT_TRUE(GameSettings::Of(again.game).GetReducedMotion());
  EXPECT_EQ(Script::KeepFileMgr::Of(again.game).GetWorldMoney(), 77);
  again.OpenSettingsOnTheSelectScreen();
  EXPECT_EQ(again.Drawn("Canvas/SettingsPanel/Caption"), "Settings");
  EXPECT_EQ(again.Shown("Canvas/SettingsPanel/MusicValue"), "70%");
  // Unmuted, the effects come back at the level they had.
  again.runner.Click("Canvas/SettingsPanel/EffectsMute");
  EXPECT_FLOAT_EQ(again.media.effectsVolume, 1.0f);
  EXPECT_EQ(again.Shown("Canvas/SettingsPanel/EffectsMute/Text"), "静音");
  for (const char* tail : {"", "-wal", "-shm"}) std::filesystem::remove(save + tail);
}

TEST(Settings, AFreshSaveHasTheDefaultsAndOnlyTheSettingsOwnKeysAreWritten) {
  TestGame t;
  Scenes::RegisterAll(t.game);
  EXPECT_FLOAT_EQ(t.media.musicVolume, 1.0f);
  EXPECT_FLOAT_EQ(t.media.effectsVolume, 1.0f);
  EXPECT_FLOAT_EQ(t.game.TimeScale(), 1.0f);
  EXPECT_EQ(GameSettings::Of(t.game).GetLanguage(), Language::Chinese);
  t.game.LoadScene(1);
  t.runner.Step();
  // Nothing is written until the player changes something, but for the note that the opening
  // clip has been shown.
  for (auto& [key, value] : t.store.Entries()) EXPECT_EQ(key, GameSettings::OpeningSeenKey);

  // Every change, up and down to the ends, writes keys of the settings only.
  t.runner.ClickAt({270, 480});
  t.runner.Click("Canvas/SettingsButton");
  for (const char* button :
       {"MusicUp", "MusicDown", "MusicMute", "EffectsDown", "EffectsUp", "EffectsMute", "Speed2", "Speed3", "Speed1",
        "English", "Chinese", "TextSize2", "TextSize3", "TextSize1", "ReducedMotionSwitch", "SkipOpeningSwitch"})
    t.runner.Click(std::string("Canvas/SettingsPanel/") + button);
  for (int i = 0; i < 15; ++i) t.runner.Click("Canvas/SettingsPanel/EffectsDown");
  EXPECT_EQ(GameSettings::Of(t.game).GetEffectsVolume(), 0) << "no lower than silent";
  for (int i = 0; i < 3; ++i) t.runner.Click("Canvas/SettingsPanel/MusicUp");
  EXPECT_EQ(GameSettings::Of(t.game).GetMusicVolume(), 100) << "no louder than as recorded";
  for (auto& [key, value] : t.store.Entries()) EXPECT_EQ(key.rfind("Settings.", 0), 0u) << key;
}

TEST(Settings, AValueNoSetterWritesReadsAsTheDefault) {
  TestGame t;
  const struct {
    const char* key;
    int value;
  } damaged[] = {{GameSettings::MusicVolumeKey, 500}, {GameSettings::EffectsVolumeKey, -3},
                 {GameSettings::SpeedKey, 7},         {GameSettings::LanguageKey, 9},
                 {GameSettings::MusicMutedKey, 2},    {GameSettings::TextSizeKey, 130},
                 {GameSettings::ReducedMotionKey, 4}};
  for (auto& d : damaged) t.store.SetInt(d.key, d.value);
  Scenes::RegisterAll(t.game);
  EXPECT_FLOAT_EQ(t.media.musicVolume, 1.0f);
  EXPECT_FLOAT_EQ(t.media.effectsVolume, 1.0f);
  EXPECT_FLOAT_EQ(t.game.TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(t.game.TextScale(), 1.0f) << "only the sizes offered";
  EXPECT_FALSE(GameSettings::Of(t.game).GetReducedMotion());
  EXPECT_EQ(GameSettings::Of(t.game).GetLanguage(), Language::Chinese);
}

TEST(Settings, EnglishIsShownOverTheGamesOwnTextsWhichStayAsTheyAre) {
  TestGame t;
  Scenes::RegisterAll(t.game);
  Script::KeepFileMgr::Of(t.game).SetWorld(1);
  t.game.LoadScene(3);
  t.runner.Step();
  auto label = [&](const char* path) { return t.runner.Find(path)->GetComponent<Engine::TextLabel>(); };
  auto drawn = [&](const char* path) {
    Engine::DrawList list;
    t.game.BuildDrawList(list);
    Engine::Rect r = t.game.WindowRectOf(label(path)->Object());
    for (auto& c : list)
      if (c.kind == Engine::DrawCommand::Kind::Text && c.rect.x == r.x && c.rect.y == r.y) return c.text;
    return std::string("<not drawn>");
  };
  t.runner.Click("SetupButton");
  EXPECT_EQ(drawn("Canvas/LosePanel/ReStartButton/Text"), "重新开始");
  t.runner.Click("Canvas/LosePanel/SettingsButton");
  t.runner.Click("Canvas/SettingsPanel/English");
  t.runner.Click("Canvas/SettingsPanel/CloseButton");
  EXPECT_EQ(drawn("Canvas/LosePanel/ReStartButton/Text"), "Restart");
  EXPECT_EQ(label("Canvas/LosePanel/ReStartButton/Text")->text, "重新开始") << "the label's own text is the game's";
  EXPECT_EQ(drawn("Canvas/LosePanel/FightWorldMoneyText"), label("Canvas/LosePanel/FightWorldMoneyText")->text);
  t.runner.Click("Canvas/LosePanel/SettingsButton");
  t.runner.Click("Canvas/SettingsPanel/Chinese");
  EXPECT_EQ(drawn("Canvas/SettingsPanel/Caption"), "游戏设置");
}

// The fight's settings offer its first-fight guide again, while the fight is on.
TEST_F(FightFixture, TheGuideIsOfferedAgainFromTheFightsSettings) {
  auto* guide = scene().FindComponent<Script::Guide::FightGuide>();
  ASSERT_NE(guide, nullptr);
  if (guide->IsShown()) guide->Close();
  runner().Click("SetupButton");
  runner().Click("Canvas/LosePanel/SettingsButton");
  runner().Click("Canvas/SettingsPanel/GuideButton");
  EXPECT_TRUE(guide->IsShown());
  EXPECT_EQ(guide->Page(), 0);
  EXPECT_FALSE(Find("Canvas/SettingsPanel")->ActiveSelf());
  EXPECT_FALSE(Find("Canvas/LosePanel")->ActiveSelf()) << "the guide is not left under the panels";
  guide->Close();

  scene().FindComponent<Script::OptionsUIMgr>()->OpenLose();
  runner().Click("Canvas/LosePanel/SettingsButton");
  EXPECT_FALSE(Find("Canvas/SettingsPanel/GuideButton")->ActiveSelf()) << "not over a defeat";
}

TEST(Settings, TheSelectScreenHasNoGuideToOffer) {
  TestGame t;
  Scenes::RegisterAll(t.game);
  t.game.LoadScene(1);
  t.runner.Step();
  t.runner.ClickAt({270, 480});
  t.runner.Click("Canvas/SettingsButton");
  EXPECT_TRUE(t.runner.Find("Canvas/SettingsPanel")->ActiveInHierarchy());
  EXPECT_FALSE(t.runner.Find("Canvas/SettingsPanel/GuideButton")->ActiveSelf());
}

// Full screen is offered where the platform installed its switch (the browser), and a tap asks
// for it, or to leave it, by what the switch says now; elsewhere the row stays hidden.
TEST(Settings, FullScreenIsOfferedOnlyWhereThePlatformCanSwitchIt) {
  TestGame t;
  Scenes::RegisterAll(t.game);
  t.game.LoadScene(1);
  t.runner.Step();
  t.runner.ClickAt({270, 480});
  t.runner.Click("Canvas/SettingsButton");
  EXPECT_FALSE(t.runner.Find("Canvas/SettingsPanel/FullScreenButton")->ActiveSelf());
  t.runner.Click("Canvas/SettingsPanel/CloseButton");

  bool on = false;
  std::vector<bool> asked;
  t.game.SetFullScreenSwitch({[&on] { return on; },
                              [&](bool want) {
                                asked.push_back(want);
                                on = want;
                              }});
  t.runner.Click("Canvas/SettingsButton");
  ASSERT_TRUE(t.runner.Find("Canvas/SettingsPanel/FullScreenButton")->ActiveInHierarchy());
  auto caption = [&] {
    return t.runner.Find("Canvas/SettingsPanel/FullScreenButton/Text")->GetComponent<Engine::TextLabel>()->text;
  };
  EXPECT_EQ(caption(), "全屏");
  t.runner.Click("Canvas/SettingsPanel/FullScreenButton");
  t.runner.Click("Canvas/SettingsPanel/FullScreenButton");
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
  // The browser leaves full screen by its own means too; the caption follows the next frame.
  on = true;
  t.runner.Step();
  EXPECT_EQ(caption(), "退出全屏");
}

// Every text with Chinese in it that the screens, the templates, the records and the rules can
// show, as it is before the game fills in its numbers.
std::set<std::string> TextsThePlayerCanSee(TestGame& t) {
  std::set<std::string> texts;
  auto collect = [&](const Engine::SceneObject& root) {
    std::vector<const Engine::SceneObject*> stack{&root};
    while (!stack.empty()) {
      const Engine::SceneObject* o = stack.back();
      stack.pop_back();
      if (auto* l = o->GetComponent<Engine::TextLabel>(); l && TextTable::NeedsTranslation(l->text))
        texts.insert(l->text);
      for (auto* c : o->Children()) stack.push_back(c);
    }
  };
  for (int scene : {1, 2, 3, 4}) {
    Script::KeepFileMgr::Of(t.game).SetWorld(scene == 3 ? 1 : 0);
    t.game.LoadScene(scene);
    t.runner.Step(3);  // built, started, and through a frame (labels that follow the game fill in)
    for (auto* root : t.game.ActiveScene().Roots()) collect(*root);
  }
  Engine::Scene scratch(t.game, -1);
  scratch.HoldCreation();
  for (auto& path : t.assets.TemplatePaths()) collect(*scratch.Instantiate(*t.assets.FindTemplate(path)));
  scratch.DestroyAll();
  // The sponsored clip's screen.
  Engine::RewardedVideoOverlay* overlay = Engine::RewardedVideoOverlay::Open(t.game, 5);
  collect(overlay->Object());
  // Every text of every record.
  // The quoted strings of a JSON file, with their \n and \" read back (std::regex trips g++ 12's
  // uninitialised-use warning in the sanitizer build).
  auto quotedTexts = [](const std::string& json) {
    std::vector<std::string> out;
    for (size_t i = 0; i < json.size(); ++i) {
      if (json[i] != '"') continue;
      std::string text;
      for (++i; i < json.size() && json[i] != '"'; ++i) {
        if (json[i] == '\\' && i + 1 < json.size()) {
          ++i;
          text += json[i] == 'n' ? '\n' : json[i];
        } else {
          text += json[i];
        }
      }
      out.push_back(text);
    }
    return out;
  };
  for (auto& entry : std::filesystem::recursive_directory_iterator(t.assets.Root() + "/Resources")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream s;
    s << in.rdbuf();
    for (const std::string& text : quotedTexts(s.str()))
      if (TextTable::NeedsTranslation(text)) texts.insert(text);
  }
  // What the rules and the screens put on labels as they go.
  for (const char* text :
       {Script::Prop::FreeUpgradeSlotValue::CannotUpgradeTip, Script::SceneLoad::LoadingScreen::TapPrompt,
        "选择一件道具", "商店", "奖励已到账", "3 秒后获得奖励", Script::Settings::SettingsUI::MutedText,
        Script::Ads::VideoUnavailableNote::Text, Script::Settings::SettingsUI::LeaveFullScreenText})
    texts.insert(text);
  // What the browser's notice banner says of its save (the reasons go into the desktop's line).
  for (const char* text : {Engine::WebSaveTexts::StorageFull, "浏览器拒绝保存（UnknownError）",
                           Engine::WebSaveTexts::NoStorage, Engine::WebSaveTexts::Unreadable})
    texts.insert(text);
  return texts;
}

TEST(Settings, EveryTextThePlayerCanSeeHasItsEnglish) {
  TestGame t;
  Scenes::RegisterAll(t.game);
  auto english = GameSettings::Of(t.game).EnglishTexts();
  ASSERT_GT(english->Size(), 0u);
  std::set<std::string> texts = TextsThePlayerCanSee(t);
  EXPECT_GT(texts.size(), 60u) << "the walk found the game's texts";
  std::string missing;
  for (auto& text : texts)
    // A text may stand for itself ("中文" names the language in its own script).
    if (auto shown = english->Find(text); !shown || (TextTable::NeedsTranslation(*shown) && *shown != text))
      missing += "\n  " + text;
  EXPECT_TRUE(missing.empty()) << "no English in " << GameSettings::EnglishTextsPath << " for:" << missing;
}

// The speed scales the game's time: the rules' steps, timers and walks. The sponsored clip keeps
// the time of the clock on the wall.
class SpeedFight : public FightFixture {
 protected:
  void BeforeLoad() override {
    auto local = std::make_unique<Engine::RewardedVideoLocalProvider>(game());
    provider = local.get();
    game().SetRewardedVideo(std::move(local));
    Scenes::AddADMgr(game().PersistentScene(), -1);
  }
  void ChooseSpeed(int speed) {
    runner().Click("SetupButton");
    runner().Click("Canvas/LosePanel/SettingsButton");
    // Spelled out: g++ 12 at -O3 misreads a concatenation here as an overflow.
    runner().Click(speed == 3   ? "Canvas/SettingsPanel/Speed3"
                   : speed == 2 ? "Canvas/SettingsPanel/Speed2"
                                : "Canvas/SettingsPanel/Speed1");
    runner().Click("Canvas/SettingsPanel/CloseButton");
    runner().Click("HideUIButton");
  }
  // Wall seconds from the move button to the move button.
  double TurnSeconds(int distance) {
    double start = game().Time();
    PressMove(distance);
    EXPECT_TRUE(RunTurn());
    return game().Time() - start;
  }
  Engine::RewardedVideoLocalProvider* provider = nullptr;
};

TEST_F(SpeedFight, TwiceAsFastTheTurnTakesHalfTheTimeAndTheSponsoredClipAllOfIt) {
  // Onto an attack slot (the board's 0, 4, 8, 12): the marker's steps, the fighter's walk, the hit
  // and the pause after it, the walk back, the enemy's round.
  double normal = TurnSeconds(4);
  ChooseSpeed(2);
  double fast = TurnSeconds(4);
  EXPECT_NEAR(fast, normal / 2, 0.1) << "1x: " << normal << " s, 2x: " << fast << " s";
  ChooseSpeed(3);
  double fastest = TurnSeconds(4);
  EXPECT_NEAR(fastest, normal / 3, 0.1) << "1x: " << normal << " s, 3x: " << fastest << " s";

  int paid = 0;
  Script::Ads::ADMgr::Of(game())->ADRewardEffect([&] { ++paid; });
  Script::Ads::ADMgr::Of(game())->LoadAD();
  ASSERT_TRUE(runner().RunUntil([&] { return provider->Overlay() != nullptr; }, 5));
  double shown = game().Time();
  ASSERT_TRUE(runner().RunUntil([&] { return paid > 0; }, 20));
  EXPECT_NEAR(game().Time() - shown, provider->clipSeconds, 0.1) << "the clip's countdown is the wall's";
}

// While the window is away the rules stand still, the clips hold their frame and no sound plays;
// what was under way goes on once it is back.
TEST_F(FightFixture, APausedGameStandsStillAndGoesOnWhereItWas) {
  PressMove(4);  // onto an attack
  ASSERT_TRUE(runner().RunUntil([&] { return rucksack()->NowPosition() == 4 && !rucksack()->animating; }, 5));
  runner().Step(10);  // the fighter is on his way to the enemy
  Engine::Vec3 fighter = player()->Object().localPosition;
  int position = rucksack()->NowPosition();
  int money = player()->Money();
  size_t sounds = media().sounds.size();
  game().SetPaused(true);
  EXPECT_TRUE(media().soundsPaused);
  runner().RunFor(10);
  EXPECT_EQ(player()->Object().localPosition.x, fighter.x);
  EXPECT_EQ(player()->Money(), money);
  EXPECT_EQ(media().sounds.size(), sounds);
  EXPECT_FALSE(MoveButtonShown());
  game().SetPaused(false);
  EXPECT_FALSE(media().soundsPaused);
  EXPECT_TRUE(RunTurn(10)) << "the turn goes on from where it stood";
  EXPECT_EQ(rucksack()->NowPosition(), position);
  EXPECT_GT(player()->Money(), money) << "the walk ended in its hit, which pays";
}

}  // namespace
