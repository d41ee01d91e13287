/*
 * Checks the small helpers that the fight's widgets share: short number texts, a count-up timer,
 * the fading hint panel and the upgrade video. The formatters and the timer's arithmetic are
 * called directly. The rest runs in a TestGame scene with a fixed frame time, so a test can step
 * to a chosen moment and read the state there. The hint tests share one small scene, TipScene, and
 * measure their moments from the game time at which the first hint was shown.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Fight/TipUI.h"
#include "Assets/Script/Fight/Tool/Time/OwnTime.h"
#include "Assets/Script/Fight/UpgradeMp4.h"
#include "Engine/Media.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Script::TextUI;
using Script::Tool::Time::OwnTime;

TEST(TextUITest, IntegerForm) {
  // Whole numbers are cut, not rounded: 1999 / 1000 gives "1K". Millions are the largest unit, so
  // INT_MAX, 2147483647, reads "2147M", and a negative value stays unshortened.
  const std::pair<int, const char*> cases[] = {{0, "0"},         {999, "999"},    {1000, "1K"},       {1999, "1K"},
                                               {999999, "999K"}, {1000000, "1M"}, {INT_MAX, "2147M"}, {-5000, "-5000"}};
  for (auto [value, text] : cases) EXPECT_EQ(TextUI::IntForm(value), text) << value;
}

TEST(TextUITest, RealNumberForm) {
  // Unlike the integer form, this one keeps the fraction after scaling: 1500 becomes "1.5K".
  const std::pair<float, const char*> cases[] = {{0.1f, "0.1"},
                                                 {2.5f, "2.5"},
                                                 {12.0f, "12"},
                                                 {999.5f, "999.5"},
                                                 {1000.0f, "1K"},
                                                 {1500.0f, "1.5K"},
                                                 {1234567.0f, "1.234567M"},
                                                 {-5000.0f, "-5000"}};
  for (auto [value, text] : cases) EXPECT_EQ(TextUI::RealForm(value), text) << value;
}

TEST(TextUITest, ShowTextWritesTheLabel) {
  TestGame t;
  Engine::Scene& scene = t.Load([](Engine::Scene& s) {
    auto* o = s.CreateObject("Money");
    o->AddComponent<Engine::TextLabel>();
    o->AddComponent<TextUI>();
  });
  auto* ui = scene.Find("Money")->GetComponent<TextUI>();
  // The argument's type picks the form: an int loses its remainder, while the float below keeps
  // its fraction.
  ui->ShowText(1999);
  EXPECT_EQ(scene.Find("Money")->GetComponent<Engine::TextLabel>()->text, "1K");
  ui->ShowText(1500.0f);
  EXPECT_EQ(scene.Find("Money")->GetComponent<Engine::TextLabel>()->text, "1.5K");
}

TEST(OwnTimeTest, DueAtOrPastItsDuration) {
  EXPECT_TRUE(OwnTime().IsTime());  // duration 0: due at once
  OwnTime t(0.6f);
  EXPECT_FALSE(t.IsTime());
  EXPECT_FLOAT_EQ(t.AddTime(0.6f), 0.6f);
  EXPECT_TRUE(t.IsTime());  // equality counts
  t.ClearTime();
  // The count may go below zero, and the debt has to be made up: -0.5 + 1.0 = 0.5 is still short
  // of 0.6, and another 0.1 reaches it.
  EXPECT_FLOAT_EQ(t.ReduceTime(0.5f), -0.5f);
  EXPECT_FALSE(t.IsTime());
  t.AddTime(1.0f);
  EXPECT_FALSE(t.IsTime());
  t.AddTime(0.1f);
  EXPECT_TRUE(t.IsTime());
  EXPECT_FLOAT_EQ(t.Time(), 0.6f);
}

TEST(OwnTimeTest, TimingAddsTheFrameTime) {
  TestGame t;
  // 0.25 and 0.5 are exact in binary, so two frames meet the duration with no rounding error.
  t.runner.SetFrameTime(0.25f);
  t.Load([](Engine::Scene&) {});
  OwnTime timer(0.5f);
  t.runner.Step();
  timer.Timing(t.game.DeltaTime());
  EXPECT_FALSE(timer.IsTime());
  t.runner.Step();
  timer.Timing(t.game.DeltaTime());
  EXPECT_TRUE(timer.IsTime());
  // Without an argument it takes the frame time of the game running.
  OwnTime plain(0.5f);
  plain.Timing();
  EXPECT_FLOAT_EQ(plain.NowTime(), 0.25f);
}

// A hint panel with its text and opacity group, wired by hand. The pointers are filled while the
// scene loads and belong to it, so they are good only as long as `t` holds that scene.
struct TipScene {
  TestGame t;
  Script::TipUI* tip = nullptr;
  Engine::SceneObject* panel = nullptr;
  Engine::OpacityGroup* group = nullptr;
  explicit TipScene(float fade = 0.3f) {
    t.runner.SetFrameTime(0.01f);
    Engine::Scene& s = t.Load([&](Engine::Scene& scene) {
      auto* o = scene.CreateObject("TipUI", nullptr, Engine::Space::Canvas);
      tip = o->AddComponent<Script::TipUI>();
      panel = o->CreateChild("HintPanel");
      group = panel->AddComponent<Engine::OpacityGroup>();
      auto* text = panel->CreateChild("Text")->AddComponent<Engine::TextLabel>();
      tip->hintPanel = panel;
      tip->hintText = text;
      tip->opacityGroup = group;
      tip->fadeDuration = fade;
    });
    (void)s;
    t.runner.Step();
  }
  // Runs to `seconds` after the hint started and answers the opacity then.
  float At(double start, double seconds) {
    // Runs only the time still left, so successive calls don't add up their offsets: after 0.15,
    // asking for 0.31 runs 0.16 s. Moments must therefore be asked for in rising order.
    t.runner.RunFor(start + seconds - t.game.Time());
    return group->alpha;
  }
};

TEST(TipUITest, FadesInHoldsFadesOutAndHides) {
  TipScene s;
  EXPECT_FALSE(s.panel->ActiveSelf());  // hidden at creation
  double start = s.t.game.Time();
  s.tip->ShowHint("该格子无法升级");
  EXPECT_TRUE(s.panel->ActiveSelf());
  EXPECT_FLOAT_EQ(s.group->alpha, 0);  // first frame: invisible
  EXPECT_EQ(s.panel->Find("Text")->GetComponent<Engine::TextLabel>()->text, "该格子无法升级");
  // Halfway through the 0.3 s fade. One 0.01 s frame shifts the opacity by about 0.033, so the
  // tolerance of 0.05 allows one frame of slack.
  EXPECT_NEAR(s.At(start, 0.15), 0.5, 0.05);
  EXPECT_FLOAT_EQ(s.At(start, 0.31), 1);
  EXPECT_FLOAT_EQ(s.At(start, 0.99), 1);
  EXPECT_TRUE(s.panel->ActiveSelf());
  // The fade out starts 1 s after the hint and ends at 1.3 s, so 1.15 is its middle.
  EXPECT_NEAR(s.At(start, 1.15), 0.5, 0.05);
  EXPECT_LT(s.At(start, 1.29), 0.05f);
  s.At(start, 1.32);
  EXPECT_FLOAT_EQ(s.group->alpha, 0);
  EXPECT_FALSE(s.panel->ActiveSelf());
}

TEST(TipUITest, ZeroFadeShowsAtOnceAndVanishesAtOnce) {
  TipScene s(0);
  double start = s.t.game.Time();
  s.tip->ShowHint("x");
  EXPECT_FLOAT_EQ(s.group->alpha, 1);
  s.At(start, 0.98);
  EXPECT_TRUE(s.panel->ActiveSelf());
  s.At(start, 1.01);
  EXPECT_FALSE(s.panel->ActiveSelf());
}

TEST(TipUITest, SecondHintRestartsTheFadeButFirstScheduleHides) {
  TipScene s;
  double start = s.t.game.Time();
  s.tip->ShowHint("first");
  s.At(start, 0.5);
  s.tip->ShowHint("second");
  EXPECT_EQ(s.panel->Find("Text")->GetComponent<Engine::TextLabel>()->text, "second");
  EXPECT_FLOAT_EQ(s.group->alpha, 0);
  // 0.15 s into the second hint's own fade, which began again from zero at 0.5.
  EXPECT_NEAR(s.At(start, 0.65), 0.5, 0.05);
  s.At(start, 1.25);
  EXPECT_TRUE(s.panel->ActiveSelf());
  s.At(start, 1.32);
  EXPECT_FALSE(s.panel->ActiveSelf());  // hidden by the first hint's schedule
  // Past 1.8 s, where a full schedule counted from the second hint would end; the panel has not
  // come back.
  s.At(start, 2.0);
  EXPECT_FALSE(s.panel->ActiveSelf());
}

TEST(UpgradeMp4Test, PlayStartsTheClipWhichReportsItsEnd) {
  TestGame t;
  t.runner.SetFrameTime(0.05f);
  int ended = 0;
  Engine::Scene& scene = t.Load([&](Engine::Scene& s) {
    auto* o = s.CreateObject("UpgradeVideo", nullptr, Engine::Space::Canvas);
    auto* video = o->AddComponent<Engine::VideoPlayer>();
    video->clip = s.GetGame().Assets().GetClip("Video/upgrade.gif");
    video->AddEndListener([&](Engine::VideoPlayer&) { ++ended; });
    o->AddComponent<Script::UpgradeMp4>()->videoPlayer = video;
  });
  auto* video = scene.Find("UpgradeVideo")->GetComponent<Engine::VideoPlayer>();
  EXPECT_FALSE(video->IsPlaying());
  scene.Find("UpgradeVideo")->GetComponent<Script::UpgradeMp4>()->Play();
  EXPECT_TRUE(video->IsPlaying());
  ASSERT_EQ(t.media.clips, std::vector<std::string>{"Video/upgrade.gif"});
  // The clip lasts 0.84 s: this stops short of its end at 0.75 s, and the next run passes it at
  // 0.9 s.
  t.runner.RunFor(0.75);  // the clip is 12 frames of 70 ms
  EXPECT_TRUE(video->IsPlaying());
  EXPECT_EQ(ended, 0);
  t.runner.RunFor(0.15);
  EXPECT_FALSE(video->IsPlaying());
  EXPECT_EQ(ended, 1);
}

}  // namespace
