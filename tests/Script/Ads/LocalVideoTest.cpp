// The desktop's sponsored clip, through ADMgr as the game uses it: it loads after a moment, covers
// the game (no input reaches it, its sounds pause), counts down, pays at the end and closes; an
// early close pays nothing; offline, a request pays nothing and ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Ads/ADMgr.h"
#include "Engine/Media.h"
#include "Engine/RewardedVideoLocalProvider.h"
#include "Engine/RewardedVideoOverlay.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/LogCapture.h"
#include "Tools/TestKit/TestGame.h"

namespace {

// Holds a game with the local video provider, an ad manager and one screen with a button. The game
// owns the provider once SetUp has handed it over; the fixture keeps only a plain pointer, to
// reach the overlay and to switch on failures.
class LocalVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = std::make_unique<Engine::RewardedVideoLocalProvider>(t.game);
    // Taken before the move below, which leaves p empty.
    provider = p.get();
    t.game.SetRewardedVideo(std::move(p));
    Scenes::AddADMgr(t.game.PersistentScene(), -1);
    // A game screen under the clip: a button that counts its clicks and a sound.
    t.Load([this](Engine::Scene& s) {
      Engine::SceneObject* canvas = s.CreateObject("Canvas", nullptr, Engine::Space::Canvas);
      Engine::SceneObject* o = canvas->CreateChild("GameButton");
      o->localPosition = {270, 480, 0};
      o->size = {300, 120};
      o->AddComponent<Engine::Image>()->solidWhenEmpty = true;
      o->AddComponent<Engine::Button>()->AddListener([this] { ++gameClicks; });
      o->AddComponent<Engine::SoundSource>()->clip = s.GetGame().Assets().GetSound("Audio/click.wav");
    });
    // Registered with no owner, so it is tied to no scene object and pays again for later clips.
    mgr()->ADRewardEffect([this] { ++paid; });
  }

  Script::Ads::ADMgr* mgr() { return Script::Ads::ADMgr::Of(t.game).Get(); }
  Engine::RewardedVideoOverlay* overlay() { return provider->Overlay(); }
  bool RunUntil(const std::function<bool()>& pred, double seconds = 10) { return t.runner.RunUntil(pred, seconds); }
  // Gives an empty string when no overlay is up, so a check on a closed clip fails by comparison
  // and not by a null pointer.
  std::string Countdown() {
    auto* o = t.runner.Find("RewardedVideoOverlay/Countdown");
    return o ? o->GetComponent<Engine::TextLabel>()->text : "";
  }

  TestGame t;
  Engine::RewardedVideoLocalProvider* provider = nullptr;
  int gameClicks = 0;
  int paid = 0;
};

TEST_F(LocalVideoTest, TheClipCoversTheGameCountsDownPaysAtItsEndAndCloses) {
  mgr()->LoadAD();
  EXPECT_TRUE(mgr()->Ading());
  t.runner.Step(3);
  EXPECT_EQ(overlay(), nullptr) << "the load takes a moment";
  ASSERT_TRUE(RunUntil([&] { return overlay() != nullptr; }, 2));
  t.runner.Step();  // "shown" arrives
  EXPECT_FALSE(mgr()->Ading());
  EXPECT_EQ(Countdown(), "5 秒后获得奖励");
  EXPECT_TRUE(t.media.soundsPaused);

  // The game gets nothing while the clip plays: no click, no press, no sound.
  t.runner.Click("GameButton");
  EXPECT_EQ(gameClicks, 0);
  t.game.QueueKey();
  t.runner.Step();
  EXPECT_FALSE(t.game.AnyPressedThisFrame());
  // Played straight from the source, not through the button, so the zero count shows that the
  // pause itself holds sounds back, apart from the blocked click.
  t.runner.Find("GameButton")->GetComponent<Engine::SoundSource>()->Play();
  EXPECT_EQ(t.media.CountOf("Audio/click.wav"), 0u);

  // Of 5 seconds, 2.2 have run, which leaves about 2.8; the text reads 3, so the countdown rounds
  // up.
  t.runner.RunFor(2.2);
  EXPECT_EQ(Countdown(), "3 秒后获得奖励");
  EXPECT_EQ(paid, 0);
  ASSERT_TRUE(RunUntil([&] { return paid > 0; }, 4));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Countdown(), "奖励已到账");
  ASSERT_TRUE(RunUntil([&] { return overlay() == nullptr; }, 2)) << "it closes by itself";
  // Two more frames after the close would let a second payment show; paid must still be 1.
  t.runner.Step(2);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(t.media.soundsPaused);
  EXPECT_EQ(t.game.InputCapture(), nullptr);
  t.runner.Click("GameButton");
  EXPECT_EQ(gameClicks, 1) << "input is back";
}

TEST_F(LocalVideoTest, ClosingTheClipEarlyPaysNothingAndKeepsTheRegistration) {
  mgr()->LoadAD();
  ASSERT_TRUE(RunUntil([&] { return overlay() != nullptr; }, 2));
  t.runner.RunFor(2);
  t.runner.Click(Engine::RewardedVideoOverlay::CloseButtonName);
  // No wait here: the overlay has to be gone as soon as the click returns.
  EXPECT_EQ(overlay(), nullptr);
  // Longer than the whole 5 second clip, so a reward timer left running after the close would be
  // caught.
  t.runner.RunFor(6);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(mgr()->Ading());
  EXPECT_FALSE(t.media.soundsPaused);
  t.runner.Click("GameButton");
  EXPECT_EQ(gameClicks, 1);

  // No new ADRewardEffect call comes before this, so reaching 1 proves that the early close did
  // not use up the registration.
  mgr()->LoadAD();
  ASSERT_TRUE(RunUntil([&] { return paid == 1; }, 8)) << "the next video pays the same registration";
}

TEST_F(LocalVideoTest, OfflineEveryLoadFailsAndTheRequestEndsWithoutPaying) {
  provider->offline = true;
  // Has to exist before LoadAD, since the errors are counted from the captured log.
  LogCapture log;
  mgr()->LoadAD();
  ASSERT_TRUE(RunUntil([&] { return !mgr()->Ading(); }, 10));
  // One request logs six failed loads before Ading turns false, so a change to the number of tries
  // must change this count.
  EXPECT_EQ(log.Count("加载激励视频错误! 错误 code: 1001 message: network unavailable"), 6u);
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(paid, 0);
  t.runner.Click("GameButton");
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(LocalVideoTest, AFailedShowEndsTheRequest) {
  // Unlike the offline case, the failure comes at the show, so the request has to end by another
  // path.
  provider->failNextShow = true;
  mgr()->LoadAD();
  ASSERT_TRUE(RunUntil([&] { return !mgr()->Ading(); }, 3));
  EXPECT_EQ(overlay(), nullptr);
  t.runner.RunFor(6);
  EXPECT_EQ(paid, 0);
}

}  // namespace

namespace {

TEST_F(LocalVideoTest, TheClipOutlivesASceneChangeButPaysNoPanelOfTheOldScene) {
  t.game.RegisterScene(1, [](Engine::Scene& s) { s.CreateObject("Elsewhere"); });
  // A Ref and not a raw pointer, because the scene change destroys the button and the test then
  // checks that the reference reads as empty.
  Engine::Ref<Engine::Button> panel = t.runner.Find("GameButton")->GetComponent<Engine::Button>();
  int panelPaid = 0;
  // Now two registrations wait for one clip: this one, owned by the button, and the ownerless one
  // from SetUp. Only the second may pay once the button is gone.
  mgr()->ADRewardEffect(panel.Get(), [&] { ++panelPaid; });
  mgr()->LoadAD();
  ASSERT_TRUE(RunUntil([&] { return overlay() != nullptr; }, 2));
  t.game.LoadScene(1);
  t.runner.Step();
  ASSERT_EQ(t.game.ActiveScene().Index(), 1);
  EXPECT_FALSE(panel);
  ASSERT_NE(overlay(), nullptr) << "the clip plays on over the new scene";
  ASSERT_TRUE(RunUntil([&] { return paid == 1; }, 6));
  EXPECT_EQ(panelPaid, 0);

  // The game may end with a clip on screen.
  ASSERT_TRUE(RunUntil([&] { return overlay() == nullptr; }, 2));
  // The case ends with the overlay still up on purpose, so the fixture's teardown runs with a clip
  // playing; nothing is checked after that.
  mgr()->LoadAD();
  ASSERT_TRUE(RunUntil([&] { return overlay() != nullptr; }, 2));
}

}  // namespace
