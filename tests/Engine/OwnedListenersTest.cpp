// Listeners registered on behalf of a panel: a click or a clip's end never reaches a panel that is
// gone, and one of two identical registrations can be withdrawn by its token.
#include <gtest/gtest.h>

#include "Engine/Media.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace {

// A panel that registers on a button it does not own.
class CountingPanel : public Engine::Component {
 public:
  int clicks = 0;
};

struct ButtonAndPanel {
  TestGame t;
  Engine::Button* button = nullptr;
  CountingPanel* panel = nullptr;
  ButtonAndPanel() {
    t.Load([this](Engine::Scene& s) {
      auto* canvas = s.CreateObject("Canvas", nullptr, Engine::Space::Canvas);
      auto* b = canvas->CreateChild("Button");
      b->localPosition = {100, 100, 0};
      b->size = {80, 40};
      button = b->AddComponent<Engine::Button>();
      panel = canvas->CreateChild("Panel")->AddComponent<CountingPanel>();
    });
  }
};

TEST(OwnedListenersTest, ADestroyedPanelNeverHearsTheClick) {
  ButtonAndPanel f;
  int heard = 0, ownerless = 0;
  f.button->AddListener(f.panel, [&] { ++heard; });
  f.button->AddListener([&] { ++ownerless; });
  f.t.runner.Click("Canvas/Button");
  ASSERT_EQ(heard, 1);

  f.t.game.ActiveScene().Destroy(&f.panel->Object());
  f.t.runner.Click("Canvas/Button");  // in the frame of the destruction, the panel not yet freed
  f.t.runner.Click("Canvas/Button");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(ownerless, 3);
}

TEST(OwnedListenersTest, ATokenWithdrawsOneOfTwoIdenticalRegistrations) {
  ButtonAndPanel f;
  CountingPanel* panel = f.panel;
  auto count = [panel] { ++panel->clicks; };
  Engine::CallbackToken first = f.button->AddListener(panel, count);
  f.button->AddListener(panel, count);
  f.t.runner.Click("Canvas/Button");
  EXPECT_EQ(panel->clicks, 2);

  EXPECT_TRUE(f.button->RemoveListener(first));
  EXPECT_FALSE(f.button->RemoveListener(first));  // already gone
  f.t.runner.Click("Canvas/Button");
  EXPECT_EQ(panel->clicks, 3);
}

TEST(OwnedListenersTest, AClipsEndIsNotReportedToAPanelThatIsGone) {
  TestGame t;
  t.runner.SetFrameTime(0.05f);
  Engine::VideoPlayer* video = nullptr;
  CountingPanel* panel = nullptr;
  t.Load([&](Engine::Scene& s) {
    video = s.CreateObject("Video", nullptr, Engine::Space::Canvas)->AddComponent<Engine::VideoPlayer>();
    video->clip = s.GetGame().Assets().GetClip("Video/upgrade.gif");
    panel = s.CreateObject("Panel")->AddComponent<CountingPanel>();
  });
  int heard = 0, withdrawnRan = 0, ended = 0;
  video->AddEndListener(panel, [&](Engine::VideoPlayer&) { ++heard; });
  Engine::CallbackToken withdrawn = video->AddEndListener([&](Engine::VideoPlayer&) { ++withdrawnRan; });
  video->AddEndListener([&](Engine::VideoPlayer& v) { ended += v.IsPlaying() ? 10 : 1; });
  EXPECT_TRUE(video->RemoveEndListener(withdrawn));
  t.game.ActiveScene().Destroy(&panel->Object());
  video->Play();
  ASSERT_TRUE(t.runner.RunUntil([&] { return !video->IsPlaying(); }, 5));
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(withdrawnRan, 0);
  EXPECT_EQ(ended, 1);  // reported once, after the clip stopped
}

}  // namespace
