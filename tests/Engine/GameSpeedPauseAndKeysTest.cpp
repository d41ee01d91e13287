// The game's speed, its pause and the keys' taps, on plain scene objects.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using namespace Engine;

// Adds up the game time its frames cover, and says when a one-second wait has passed.
struct Clock : Component {
  double seen = 0;
  bool waited = false;
  void OnStart() override { StartSequence(WaitASecond()); }
  void OnUpdate(float deltaTime) override { seen += deltaTime; }
  Sequence WaitASecond() {
    co_await Wait{1};
    waited = true;
  }
};

TEST(GameSpeed, ScalesTheActiveScenesTimeAndNotTheSurvivors) {
  TestGame t;
  Scene& persistent = t.game.PersistentScene();
  Clock* survivor = persistent.CreateObject("Survivor")->AddComponent<Clock>();
  Clock* rules = nullptr;
  t.Load([&](Scene& s) { rules = s.CreateObject("Rules")->AddComponent<Clock>(); });
  t.game.SetTimeScale(2);
  t.runner.RunFor(0.5);
  EXPECT_NEAR(rules->seen, 1.0, 1e-3);
  EXPECT_NEAR(survivor->seen, 0.5, 1e-3);
  t.runner.Step();
  EXPECT_TRUE(rules->waited) << "a wait of one second of game time";
  EXPECT_FALSE(survivor->waited);
  t.runner.RunFor(0.5);
  EXPECT_TRUE(survivor->waited);
  t.game.SetTimeScale(0);  // no speed stops the game: that is what the pause is for
  EXPECT_FLOAT_EQ(t.game.TimeScale(), 1);
}

TEST(GamePause, NothingRunsAndTheInputWaitsForTheGameToComeBack) {
  TestGame t;
  Clock* clock = nullptr;
  int clicks = 0;
  std::vector<Key> keys;
  t.Load([&](Scene& s) {
    clock = s.CreateObject("Rules")->AddComponent<Clock>();
    SceneObject* canvas = s.CreateObject("Canvas", nullptr, Space::Canvas);
    SceneObject* button = canvas->CreateChild("Button");
    button->localPosition = {270, 480, 0};
    button->size = {200, 100};
    button->AddComponent<Button>()->AddListener([&] { ++clicks; });
  });
  t.game.AddKeyListener(nullptr, [&](Key k) { keys.push_back(k); });
  t.runner.Step();
  double before = clock->seen;
  t.game.SetPaused(true);
  t.game.QueueKey(Key::Space);
  t.game.QueuePointer(PointerPhase::Pressed, {270, 480});
  t.game.QueuePointer(PointerPhase::Released, {270, 480});
  t.runner.RunFor(3);
  EXPECT_EQ(clock->seen, before);
  EXPECT_FALSE(clock->waited);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(t.game.AnyPressedThisFrame());
  t.game.SetPaused(false);
  t.runner.Step();
  EXPECT_EQ(keys, std::vector<Key>{Key::Space});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(clock->seen, before + t.runner.FrameTime(), 1e-6) << "the time away is not the game's";
}

TEST(GamePause, SoundsStayHeldWhileAnyReasonHoldsThem) {
  TestGame t;
  t.game.HoldSounds(Game::SoundHold::Video, true);
  t.game.SetPaused(true);
  t.game.HoldSounds(Game::SoundHold::Video, false);  // the video ends while the window is away
  EXPECT_TRUE(t.media.soundsPaused);
  t.game.SetPaused(false);
  EXPECT_FALSE(t.media.soundsPaused);
}

// A key's tap is a finger's: it reaches its button only where a tap on the button's centre would.
TEST(GameTap, ReachesOnlyWhatATapWouldReach) {
  TestGame t;
  int clicks = 0;
  SceneObject* button = nullptr;
  SceneObject* cover = nullptr;
  t.Load([&](Scene& s) {
    SceneObject* canvas = s.CreateObject("Canvas", nullptr, Space::Canvas);
    button = canvas->CreateChild("Button");
    button->localPosition = {270, 480, 0};
    button->size = {200, 100};
    button->AddComponent<Button>()->AddListener([&] { ++clicks; });
    SceneObject* label = button->CreateChild("Text");
    label->size = {200, 100};
    label->acceptsInput = true;  // a child under the finger still taps its button
    cover = canvas->CreateChild("Cover");
    cover->localPosition = {270, 480, 0};
    cover->size = {540, 960};
    cover->AddComponent<Image>()->blocksPointer = true;
  });
  t.game.AddKeyListener(nullptr, [&](Key) { t.game.Tap(*button); });
  t.runner.PressKey(Key::Enter);
  EXPECT_EQ(clicks, 0) << "under a panel";
  cover->SetActive(false);
  t.runner.PressKey(Key::Enter);
  EXPECT_EQ(clicks, 1) << "in the frame of the key";
  button->SetActive(false);
  EXPECT_FALSE(t.game.Tap(*button));

  // A full-screen ad holds the input: no key reaches the game.
  button->SetActive(true);
  t.game.CaptureInput(cover);
  t.runner.PressKey(Key::Enter);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
