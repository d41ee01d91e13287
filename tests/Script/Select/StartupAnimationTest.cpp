// The start-up animation: the title artwork's flag and the opening clip over scene 1, removed at
// its end or by a tap, played once a program run; a scene without a clip object, or with a clip
// that cannot play, shows the screen at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Settings/GameSettings.h"
#include "Assets/Script/StartupAnimation.h"
#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Media.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/Select/SelectFixture.h"

namespace {

using Script::KeepFileMgr;
using Script::StartupAnimation;

class Opening : public SelectFixture {
 protected:
  int OpeningPlays() {
    int n = 0;
    for (auto& c : t.media.clips)
      if (c == "Video/opening.gif") ++n;
    return n;
  }
  Engine::Animator* Title() { return Find("Title")->GetComponent<Engine::Animator>(); }
};

TEST_F(Opening, TheClipCoversTheScreenUntilItEndsThenTheSelectionShows) {
  Open(false);
  Engine::SceneObject* cover = Find("StartMove");
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->ActiveInHierarchy());
  EXPECT_EQ(cover->SiblingIndex(), static_cast<int>(cover->Parent()->ChildCount()) - 1) << "in front of the rest";
  EXPECT_EQ(OpeningPlays(), 1);
  EXPECT_EQ(Title()->CurrentClip(), "intro");
  // What a tap would hit is the clip, not the world picture's buttons under it.
  EXPECT_EQ(t.game.HitTest({270, 690}), cover);

  float length = cover->GetComponent<Engine::VideoPlayer>()->Info().Duration();
  ASSERT_GT(length, 1.0f);
  t.runner.RunFor(length - 0.2);
  EXPECT_NE(Find("StartMove"), nullptr);
  t.runner.RunFor(0.3);
  EXPECT_EQ(Find("StartMove"), nullptr);
  EXPECT_TRUE(Shown("Panel"));
  EXPECT_EQ(t.game.HitTest({270, 690}), Find("EnterButton"));
}

TEST_F(Opening, ATapSkipsTheClipAndReachesNothingBelow) {
  Open(false);
  t.runner.ClickAt({270, 690});  // where the enter button lies
  EXPECT_EQ(Find("StartMove"), nullptr);
  EXPECT_EQ(scene().Index(), 1);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldID(), 0);
  t.runner.Click("EnterButton");
  EXPECT_EQ(scene().Index(), 2);
}

TEST_F(Opening, PlaysOnceAProgramRunNotOnEveryReturnToTheSelect) {
  Open();
  EXPECT_EQ(OpeningPlays(), 1);
  t.runner.Click("EnterButton");
  ASSERT_EQ(scene().Index(), 2);
  KeepFileMgr::Of(t.game).SetWorld(0);  // the run ended
  t.game.LoadScene(1);                  // back from the fight
  t.runner.Step(2);
  ASSERT_EQ(scene().Index(), 1);
  EXPECT_EQ(Find("StartMove"), nullptr);
  EXPECT_EQ(OpeningPlays(), 1);
  EXPECT_EQ(Title()->CurrentClip(), "intro") << "the title artwork still plays its flag";
}

// The browser fetches the clip after the first frame: the world select shows meanwhile, and the
// clip covers it once its file is here, unless the player has begun by then.
TEST_F(Opening, AClipOnItsWayStartsWhenItArrives) {
  t.assets.ExpectLater("Video/opening.gif");
  Open(false);
  t.runner.Step(5);
  EXPECT_FALSE(Shown("StartMove"));
  EXPECT_EQ(OpeningPlays(), 0);
  EXPECT_TRUE(Shown("Panel"));
  EXPECT_EQ(Title()->CurrentClip(), "intro");

  t.assets.Arrived("Video/opening.gif");
  t.runner.Step();
  Engine::SceneObject* cover = Find("StartMove");
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->ActiveInHierarchy());
  EXPECT_EQ(cover->SiblingIndex(), static_cast<int>(cover->Parent()->ChildCount()) - 1) << "in front of the rest";
  EXPECT_EQ(OpeningPlays(), 1);
  EXPECT_EQ(t.game.HitTest({270, 690}), cover);
  t.runner.RunFor(cover->GetComponent<Engine::VideoPlayer>()->Info().Duration() + 0.1);
  EXPECT_EQ(Find("StartMove"), nullptr);
}

TEST_F(Opening, APlayerWhoBeganBeforeTheClipArrivedIsNotInterrupted) {
  t.assets.ExpectLater("Video/opening.gif");
  Open(false);
  t.runner.Click("EquipmentButton");
  ASSERT_TRUE(Shown("CloseButton"));
  t.assets.Arrived("Video/opening.gif");
  t.runner.Step(3);
  EXPECT_EQ(Find("StartMove"), nullptr);
  EXPECT_EQ(OpeningPlays(), 0);
  EXPECT_TRUE(Shown("CloseButton")) << "the equipment screen the player opened stays";
  EXPECT_FALSE(Script::Settings::GameSettings::Of(t.game).GetOpeningSeen()) << "not seen: the next start plays it";
}

// A scene of its own: the cover (picture and clip player) under a canvas, and the component.
struct OwnOpening {
  explicit OwnOpening(std::string assetRoot) : assets(std::move(assetRoot)) { media.SetGame(&game); }
  Engine::Scene& Build(bool withCover, const char* clipPath) {
    game.RegisterScene(1, [=](Engine::Scene& s) {
      Engine::SceneObject* canvas = s.CreateObject("Canvas", nullptr, Engine::Space::Canvas);
      Engine::SceneObject* title = s.CreateObject("Title", canvas);
      auto* anim = title->AddComponent<Engine::Animator>();
      auto* startup = s.CreateObject("Startup")->AddComponent<StartupAnimation>();
      startup->animator = anim;
      if (!withCover) return;
      Engine::SceneObject* cover = s.CreateObject("StartMove", canvas);
      cover->size = {540, 960};
      auto* player = cover->AddComponent<Engine::VideoPlayer>();
      if (clipPath) player->clip = s.GetGame().Assets().GetClip(clipPath);
      cover->SetActive(false);
      startup->StartMove = cover;
    });
    game.LoadScene(1);
    return game.ActiveScene();
  }
  Engine::AssetStore assets;
  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game{assets, store, media};
  Engine::HeadlessRunner runner{game};
};

TEST(OpeningWithout, NoClipObjectLogsOnceAndTheSceneGoesOn) {
  LogCapture log;
  OwnOpening o(RINGFIGHT_ASSET_DIR);
  Engine::Scene& s = o.Build(false, nullptr);
  o.runner.Step(3);
  EXPECT_EQ(log.lines, std::vector<std::string>{"启动动画 StartMove=null"});
  EXPECT_TRUE(s.Find("Canvas/Title")->GetComponent<Engine::Animator>()->GetBool(StartupAnimation::TitleFlag));
  // An end notification with nothing left to remove says so.
  s.FindComponent<StartupAnimation>()->OnVideoEnd();
  EXPECT_EQ(log.Count("启动动画 播放结束 StartMove=null"), 1u);
}

TEST(OpeningWithout, AClipThatCannotPlayRemovesTheCoverAtOnce) {
  for (const char* clip : {static_cast<const char*>(nullptr), "Video/broken.gif"}) {
    SCOPED_TRACE(clip ? clip : "no clip");
    LogCapture log;
    OwnOpening o(std::string(RINGFIGHT_TEST_DATA) + "/Engine");
    Engine::Scene& s = o.Build(true, clip);
    EXPECT_EQ(s.Find("Canvas/StartMove"), nullptr) << "gone before the first frame is drawn";
    EXPECT_TRUE(log.Has("cannot play"));
    EXPECT_FALSE(log.Has("StartMove=null"));
  }
}

// After the start it first played at, the clip is left out, unless the player asks for it again.
TEST(OpeningAtLaterStarts, IsLeftOutOnceSeenUnlessThePlayerTurnsThatOff) {
  std::map<std::string, int32_t, std::less<>> save;
  auto start = [&save](bool& played) {
    OwnOpening o(RINGFIGHT_ASSET_DIR);
    for (auto& [key, value] : save) o.store.SetInt(key, value);
    Engine::Scene& s = o.Build(true, "Video/opening.gif");
    played = s.Find("Canvas/StartMove") != nullptr;
    o.runner.ClickAt({270, 480});  // skipped at once: it still counts as seen
    save = o.store.Entries();
  };
  bool played = false;
  start(played);
  EXPECT_TRUE(played) << "the first start";
  start(played);
  EXPECT_FALSE(played) << "the second start";
  save[Script::Settings::GameSettings::SkipOpeningKey] = 0;  // what the settings' switch writes
  start(played);
  EXPECT_TRUE(played) << "asked for again";
}

}  // namespace
