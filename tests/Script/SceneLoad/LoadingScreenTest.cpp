// The loading screen: a bar that follows the background load of the fight at a limited speed,
// "Loading: {0}%" with halves rounded to even, then the tap prompt; taps count only once the
// fight is ready. The fight scene here is a stand-in whose build a test holds at a chosen
// progress; the last tests load the real one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/FightInit.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/SceneLoad/LoadingScreen.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Script::SceneLoad::LoadingScreen;

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Script::KeepFileMgr::Of(t.game).IsReadFile = false;
    Scenes::RegisterAll(t.game);
  }

  // Scene 3 becomes a stand-in built in two parts: the first reports `built` of the build
  // done, the second waits until the test lets it finish.
  void HoldFightAt(float built) {
    heldAt_ = built;
    t.game.RegisterStagedScene(3, [this](Engine::Scene& s, Engine::SceneBuildProgress& p) -> Engine::Sequence {
      s.CreateObject("FirstPart");
      p.built = heldAt_;
      co_await Engine::WaitUntil{[this] { return finish_; }};
      s.CreateObject("StandInFight");
      p.built = 1;
    });
  }
  void FinishBuild() { finish_ = true; }

  void OpenLoading() {
    t.game.LoadScene(Script::LoadingScene);
    t.runner.Step();  // the screen's start: the load is asked for
  }
  float Bar() { return t.runner.Find("ProgressBar")->GetComponent<Engine::ProgressBar>()->Value(); }
  std::string Text() { return t.runner.Find("LoadingText")->GetComponent<Engine::TextLabel>()->text; }
  // The frame in which the load builds the stand-in's first part.
  void StepUntilHeld() { t.runner.Step(); }

  TestGame t;

 private:
  float heldAt_ = 0;
  bool finish_ = false;
};

TEST(LoadingScreenRules, PercentRoundsHalvesToEven) {
  struct Case {
    float progress;
    const char* text;
  };
  for (Case c : {Case{0.625f, "Loading: 62%"}, Case{0.375f, "Loading: 38%"}, Case{0.5f, "Loading: 50%"},
                 Case{0.0f, "Loading: 0%"}, Case{1.0f, "Loading: 100%"}, Case{0.994f, "Loading: 99%"},
                 Case{0.996f, "Loading: 100%"}}) {
    SCOPED_TRACE(c.progress);
    EXPECT_EQ(LoadingScreen::LoadingText(c.progress), c.text);
  }
}

TEST_F(LoadingScreenTest, BarHeadsForTheRealProgressAtHalfALengthASecond) {
  HoldFightAt(0.5f);  // the load reports 0.45 of its 0.9
  OpenLoading();
  EXPECT_EQ(Text(), "Loading: 0%");
  StepUntilHeld();
  float before = Bar();
  t.runner.Step();
  EXPECT_NEAR(Bar() - before, 0.5f * t.runner.FrameTime(), 1e-6f);
  t.runner.RunFor(2);
  EXPECT_FLOAT_EQ(Bar(), 0.5f);  // there, and no further
  EXPECT_EQ(Text(), "Loading: 50%");
}

TEST_F(LoadingScreenTest, ShownPercentagesRoundHalvesToEven) {
  HoldFightAt(0.8f);
  t.runner.SetFrameTime(0.25f);  // an eighth of the bar a frame
  OpenLoading();
  StepUntilHeld();
  std::vector<std::string> texts;
  for (int i = 0; i < 7; ++i) {
    t.runner.Step();
    texts.push_back(Text());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Loading: 12%", "Loading: 25%", "Loading: 38%", "Loading: 50%",
                                             "Loading: 62%", "Loading: 75%", "Loading: 80%"}));
}

TEST_F(LoadingScreenTest, TapsWhileLoadingAreIgnoredTheFirstTapOnceReadyEnters) {
  HoldFightAt(0.5f);
  OpenLoading();
  StepUntilHeld();
  t.runner.ClickAt({270, 480});
  t.game.QueueKey();
  t.runner.Step(30);
  EXPECT_EQ(t.game.ActiveScene().Index(), 2);
  EXPECT_EQ(Text().rfind("Loading: ", 0), 0u);

  FinishBuild();
  t.runner.Step(2);
  EXPECT_EQ(Text(), LoadingScreen::TapPrompt);
  EXPECT_LT(Bar(), 1.0f);  // a tap counts before the bar is full
  EXPECT_EQ(t.game.ActiveScene().Index(), 2) << "the earlier taps were not kept for later";
  t.runner.Step(30);
  EXPECT_EQ(t.game.ActiveScene().Index(), 2) << "the ready fight waits for the tap";
  t.runner.ClickAt({100, 900});
  t.runner.Step();
  EXPECT_EQ(t.game.ActiveScene().Index(), 3);
  EXPECT_NE(t.runner.Find("StandInFight"), nullptr);
}

TEST_F(LoadingScreenTest, AKeyCountsAsATap) {
  Script::KeepFileMgr::Of(t.game).StartNewRun(1);
  OpenLoading();
  t.runner.Step(3);
  ASSERT_EQ(Text(), LoadingScreen::TapPrompt);
  t.game.QueueKey();
  t.runner.Step(2);
  EXPECT_EQ(t.game.ActiveScene().Index(), 3);
}

TEST_F(LoadingScreenTest, AReadyLoadRunsTheBarAtTwoLengthsASecond) {
  HoldFightAt(0);
  FinishBuild();
  t.runner.SetFrameTime(0.1f);
  OpenLoading();
  t.runner.Step(2);  // built: ready from the next step of the bar on
  float last = Bar();
  for (int frame = 0; frame < 7; ++frame) {
    t.runner.Step();
    float expected = std::min(last + 0.2f, 1.0f);
    EXPECT_NEAR(Bar(), expected, 1e-5f) << "frame " << frame;
    EXPECT_EQ(Text(), LoadingScreen::TapPrompt);
    last = Bar();
  }
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
}

TEST_F(LoadingScreenTest, TheRealFightLoadsBehindTheBarAndStartsOnTheTap) {
  Script::KeepFileMgr::Of(t.game).StartNewRun(1);
  OpenLoading();
  EXPECT_TRUE(t.runner.RunUntil([&] { return Text() == LoadingScreen::TapPrompt; }, 5));
  // Built but not started: the fight's set-up has not run.
  EXPECT_EQ(t.game.ActiveScene().Index(), 2);
  EXPECT_EQ(Script::KeepFileMgr::Of(t.game).GetSlotValueGrade().size(), 0u);
  t.runner.ClickAt({270, 480});
  t.runner.Step(2);
  ASSERT_EQ(t.game.ActiveScene().Index(), 3);
  EXPECT_NE(t.game.ActiveScene().FindComponent<Script::FightInit>(), nullptr);
  // The set-up ran: the fresh run's first save is there.
  EXPECT_EQ(Script::KeepFileMgr::Of(t.game).GetSlotValueGrade().size(), 16u);
}

TEST_F(LoadingScreenTest, ThePreparerIsToldWhatShowsWhenTheFightStarts) {
  std::vector<std::pair<std::string, bool>> prepared;
  t.game.SetDrawPreparer([&](const Engine::DrawCommand& c, bool shown) {
    if (c.kind == Engine::DrawCommand::Kind::Picture && c.picture) prepared.emplace_back(c.picture.Path(), shown);
  });
  Script::KeepFileMgr::Of(t.game).StartNewRun(1);
  t.game.RegisterScene(7, [](Engine::Scene& s) { s.CreateObject("Waiting"); });
  t.game.LoadScene(7);
  auto op = t.game.LoadSceneAsync(Script::FightScene);
  op->activationAllowed = false;
  for (int i = 0; i < 300 && op->Progress() < 0.9f; ++i) t.runner.Step();
  ASSERT_EQ(op->Progress(), 0.9f);
  auto shownAs = [&](const std::string& path) {
    std::vector<bool> out;
    for (auto& [p, shown] : prepared)
      if (p == path) out.push_back(shown);
    return out;
  };
  EXPECT_EQ(shownAs("Art/Backdrop/world_1.svg"), std::vector<bool>{true});  // the world's backdrop shows at once
  const std::vector<bool> closes = shownAs("Art/UI/close.svg");  // the panels' close buttons: they open later
  ASSERT_FALSE(closes.empty());
  EXPECT_EQ(std::count(closes.begin(), closes.end(), true), 0);
}

TEST_F(LoadingScreenTest, WithABackendThatDrawsTheFightsPicturesAreDecodedAcrossFrames) {
  std::vector<std::string> prepared;
  t.game.SetDrawPreparer([&](const Engine::DrawCommand& c) {
    prepared.push_back(c.kind == Engine::DrawCommand::Kind::Text ? c.text : c.picture ? c.picture.Path() : "clip");
  });
  Script::KeepFileMgr::Of(t.game).StartNewRun(1);
  t.game.RegisterScene(7, [](Engine::Scene& s) { s.CreateObject("Waiting"); });
  t.game.LoadScene(7);
  auto op = t.game.LoadSceneAsync(Script::FightScene);
  op->activationAllowed = false;
  std::vector<float> progress;
  while (op->Progress() < 0.9f && progress.size() < 200) {
    t.runner.Step();
    progress.push_back(op->Progress());
  }
  ASSERT_EQ(progress.back(), 0.9f);
  // Several steps on the way, never back, never 0.9 before the end.
  std::vector<float> distinct;
  for (float p : progress)
    if (distinct.empty() || p != distinct.back()) distinct.push_back(p);
  EXPECT_GT(distinct.size(), 4u);
  EXPECT_TRUE(std::is_sorted(distinct.begin(), distinct.end()));
  EXPECT_LT(distinct[distinct.size() - 2], 0.9f);
  // The backdrop, and the caption of the move button that shows only once the fight runs.
  EXPECT_NE(std::find(prepared.begin(), prepared.end(), "Art/Backdrop/world_1.svg"), prepared.end());
  EXPECT_NE(std::find(prepared.begin(), prepared.end(), "移动"), prepared.end());
  EXPECT_EQ(t.game.ActiveScene().Index(), 7);
  op->activationAllowed = true;
  t.runner.Step();
  EXPECT_EQ(t.game.ActiveScene().Index(), 3);
}

// Each picture or label costs a millisecond of a clock of the test's own: what a frame prepares is
// what fits in the budget, and the load is ready in the frame its last picture fits in.
TEST_F(LoadingScreenTest, WithATimeBudgetAFrameDoesWhatFitsInIt) {
  double clock = 0;
  std::vector<int> preparedInFrame;
  t.game.SetDrawPreparer([&](const Engine::DrawCommand&) {
    clock += 0.001;
    if (!preparedInFrame.empty()) ++preparedInFrame.back();
  });
  Script::KeepFileMgr::Of(t.game).StartNewRun(1);
  t.game.RegisterScene(7, [](Engine::Scene& s) { s.CreateObject("Waiting"); });
  t.game.LoadScene(7);
  for (double budget : {1.0, 0.0045}) {
    SCOPED_TRACE(budget);
    t.game.SetLoadBudget(budget, [&] { return clock; });
    preparedInFrame.clear();
    auto op = t.game.LoadSceneAsync(Script::FightScene);
    op->activationAllowed = false;
    std::vector<float> progress;
    while (op->Progress() < 0.9f && progress.size() < 200) {
      preparedInFrame.push_back(0);
      t.runner.Step();
      progress.push_back(op->Progress());
    }
    ASSERT_EQ(progress.back(), 0.9f);
    int total = 0;
    for (int n : preparedInFrame) total += n;
    ASSERT_GT(total, 20);
    if (budget >= 1) {
      // All of it in the frame the load was asked in.
      EXPECT_EQ(progress.size(), 1u);
    } else {
      // Five a frame (the fifth ends the budget), the rest in the last; the bar's figure moves on.
      const int frames = static_cast<int>(preparedInFrame.size());
      EXPECT_EQ(frames, (total + 4) / 5);
      for (int i = 0; i + 1 < frames; ++i) EXPECT_EQ(preparedInFrame[i], 5) << i;
      EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
      EXPECT_LT(progress[progress.size() - 2], 0.9f);
    }
    op->activationAllowed = true;
    t.runner.Step();
    EXPECT_EQ(t.game.ActiveScene().Index(), 3);
    t.game.LoadScene(7);
    t.runner.Step();
  }
}

}  // namespace
