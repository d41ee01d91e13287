// The fight's feedback beside the rules: the floats where a stop or a hit changed something, the
// moment an enemy falls, the click of a press; none of it while nothing draws the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Assets/Script/Fight/Feedback/FloatingNumbers.h"
#include "Assets/Script/Settings/GameSettings.h"
#include "tests/Script/Fight/SavedRun.h"
#include "tests/Script/FightFixture.h"

namespace {

using Script::Feedback::FloatingNumbers;

// World 1 as the fixture lays it out: ring 0 Attack, 1 Add, 2 AddMoney, 3 Move, 4 Attack, ...
// Nothing draws the frames here, as in every headless run.
class Feedback : public FightFixture {
 protected:
  Feedback() : FightFixture(Options{.recordOverlay = FightTestData("Script/Fight/FirstWorld")}) {}
  FloatingNumbers* floating() { return scene().FindComponent<FloatingNumbers>(); }
  bool Floats(const std::string& text) {
    auto shown = floating()->Shown();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }
  // The floats' objects still in the scene.
  size_t FloatObjects() {
    size_t n = 0;
    for (Engine::SceneObject* o : Find("Effects")->Children()) n += o->name == "Float";
    return n + (Find("Beaten") != nullptr);
  }
};

// As in a window: a backend that draws has set its preparer before the scene is built.
class Drawn : public Feedback {
 protected:
  void BeforeLoad() override {
    game().SetDrawPreparer([](const Engine::DrawCommand&) {});
  }
};

TEST_F(Feedback, RestsWhileNothingDraws) {
  PressMove(2);  // AddMoney
  ASSERT_TRUE(RunTurn());
  PressMove(2);  // an attack
  ASSERT_TRUE(RunTurn());
  EXPECT_TRUE(floating()->Shown().empty());
  EXPECT_EQ(FloatObjects(), 0u);
  EXPECT_EQ(media().CountOf("Audio/click.wav"), 0u);
}

TEST_F(Drawn, AStopShowsWhatItDidWhereItDidItAndTheFloatsGoAway) {
  PressMove(2);                                       // AddMoney: half of attribute 5
  EXPECT_EQ(media().CountOf("Audio/click.wav"), 1u);  // the move button's press
  ASSERT_TRUE(RunTurn());
  EXPECT_TRUE(Floats("+2"));

  PressMove(2);  // ring 4, an attack of 5 on the enemy's 16, paid in money
  ASSERT_TRUE(RunTurn());
  EXPECT_TRUE(Floats("-5"));
  EXPECT_TRUE(Floats("+5"));

  runner().RunFor(floating()->seconds + 0.1);
  EXPECT_TRUE(floating()->Shown().empty());
  runner().Step();
  EXPECT_EQ(FloatObjects(), 0u);
}

// Money gained sounds a coin and counts up on the label from what it showed to what there is.
TEST_F(Drawn, MoneyGainedSoundsAndCountsUpOnTheLabel) {
  const int before = player()->Money();
  PressMove(2);  // AddMoney: +2
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(media().CountOf("Audio/coin.wav"), 1u);
  runner().RunFor(1);
  EXPECT_EQ(Find("Canvas/Money/MoneyText")->GetComponent<Engine::TextLabel>()->text, std::to_string(player()->Money()));

  // Seen frame by frame: a larger gain passes through values between.
  player()->ChangeMoney(40);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 60; ++frame) {
    runner().Step();
    seen.push_back(Find("Canvas/Money/MoneyText")->GetComponent<Engine::TextLabel>()->text);
  }
  EXPECT_EQ(seen.back(), std::to_string(before + 42));
  EXPECT_NE(seen.front(), seen.back()) << "the label jumped to the new money";
  EXPECT_EQ(media().CountOf("Audio/coin.wav"), 2u);
}

TEST_F(Drawn, AnUpgradeShowsOverItsSlotAndThePriceBesideTheMoney) {
  PressMove(1);  // Add: raises the attribute by 2, then its panel opens
  ASSERT_TRUE(RunTurn());
  EXPECT_TRUE(Floats("+2"));
  runner().RunFor(floating()->seconds + 0.1);
  runner().Click("Canvas/UpgradeUI/UpgradeButton");
  runner().Step();
  EXPECT_TRUE(Floats(FloatingNumbers::UpgradedText));
  EXPECT_TRUE(Floats("-2"));
}

class StrongFighterDrawn : public Drawn {
 protected:
  void BeforeLoad() override {
    Drawn::BeforeLoad();
    SavedRun{.attribute = 200}.Write(game());
  }
};

TEST_F(StrongFighterDrawn, AFallenEnemyLeavesItsMomentBehindTheRewardPanel) {
  PressMove(4);  // an attack that kills
  ASSERT_TRUE(RunUntilReward());
  EXPECT_TRUE(Floats(FloatingNumbers::BeatenText));
  ASSERT_NE(Find("Beaten"), nullptr);
  EXPECT_NE(Find("Beaten")->Find("Burst"), nullptr);
  // Behind the reward panel, not over its first entry: drawn before the panel's picture.
  Engine::SceneObject* beaten = Find("Beaten");
  Engine::SceneObject* panel = Find("Canvas/ShowPropBar");
  ASSERT_NE(beaten, nullptr);
  if (beaten->Parent() == panel)
    EXPECT_LT(beaten->SiblingIndex(), panel->Find("Panel")->SiblingIndex());
  else
    EXPECT_TRUE(beaten->Parent() == panel->Parent() && beaten->SiblingIndex() < panel->SiblingIndex());
  runner().Step(2);
  EXPECT_EQ(media().CountOf("Audio/kill.wav"), 1u);
  EXPECT_EQ(media().CountOf("Audio/reward.wav"), 1u);
}

// Reduced motion: the numbers fade where they appeared, and a fallen enemy gets the words alone.
class StillStrongFighterDrawn : public StrongFighterDrawn {
 protected:
  void BeforeLoad() override {
    StrongFighterDrawn::BeforeLoad();
    Script::Settings::GameSettings::Of(game()).SetReducedMotion(true);
  }
};

TEST_F(StillStrongFighterDrawn, WithReducedMotionNothingTravelsAndNoBurstIsShown) {
  PressMove(4);
  ASSERT_TRUE(RunUntilReward());
  ASSERT_TRUE(Floats(FloatingNumbers::BeatenText));
  EXPECT_EQ(Find("Beaten")->Find("Burst"), nullptr);
  std::vector<std::pair<Engine::SceneObject*, Engine::Vec3>> at;
  for (Engine::SceneObject* o : Find("Effects")->Children())
    if (o->name == "Float") at.emplace_back(o, o->localPosition);
  at.emplace_back(Find("Beaten"), Find("Beaten")->localPosition);
  ASSERT_GE(at.size(), 2u) << "the damage and the burst's words";
  runner().RunFor(floating()->seconds * 0.8f);
  for (auto& [o, position] : at) {
    EXPECT_FLOAT_EQ(o->localPosition.y, position.y) << o->name;
    EXPECT_FLOAT_EQ(o->localScale.x, 1) << o->name;
  }
}

}  // namespace
