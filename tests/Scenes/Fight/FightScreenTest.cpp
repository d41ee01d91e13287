// What the fight screen shows beside the rules: where the run stands in its world, the attribute
// at the top after a defeat, and the upgrade button's look when the money does not cover the price.
#include <gtest/gtest.h>

#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Engine/Widgets.h"
#include "tests/Script/Fight/SavedRun.h"
#include "tests/Script/FightFixture.h"

namespace {

std::string Text(Engine::SceneObject* o) {
  auto* label = o ? o->GetComponent<Engine::TextLabel>() : nullptr;
  return label ? label->text : "<no label>";
}

// World 1 as the fixture lays it out: eight levels; ring 0 Attack, 1 Add, 2 AddMoney, 3 Move,
// 4 Attack, ...
const FightFixture::Options kFirstWorld{.recordOverlay = FightTestData("Script/Fight/FirstWorld")};

class FirstWorld : public FightFixture {
 protected:
  FirstWorld() : FightFixture(kFirstWorld) {}
};

// A run resumed at some level with a given fighter.
class Resumed : public FightFixture {
 protected:
  explicit Resumed(SavedRun run) : FightFixture(kFirstWorld), run_(run) {}
  void BeforeLoad() override { run_.Write(); }

 private:
  SavedRun run_;
};

class StrongFighter : public Resumed {
 protected:
  StrongFighter() : Resumed(SavedRun{.level = 2, .attribute = 500}) {}
};

TEST_F(FirstWorld, TheLevelLabelStartsAtTheFirstOfTheWorldsLevels) {
  EXPECT_EQ(Text(Find("Canvas/Level/LevelText")), "世界1 关卡1/8");
}

TEST_F(StrongFighter, TheLevelLabelFollowsTheLevelFlow) {
  EXPECT_EQ(Text(Find("Canvas/Level/LevelText")), "世界1 关卡3/8");
  PressMove(4);  // ring position 4: an attack that kills
  ASSERT_TRUE(RunUntilReward());
  EXPECT_EQ(Text(Find("Canvas/Level/LevelText")), "世界1 关卡3/8");  // still this level's reward
  TakeReward();
  runner().Step();
  EXPECT_EQ(levelMgr()->NowLevel(), 3);
  EXPECT_EQ(Text(Find("Canvas/Level/LevelText")), "世界1 关卡4/8");
}

class FrailFighter : public Resumed {
 protected:
  FrailFighter() : Resumed(SavedRun{.attribute = 2, .enemyAttack = 6}) {}
};

TEST_F(FrailFighter, ADefeatShowsNoLifeLeftWhileTheRulesKeepTheirNumber) {
  EXPECT_EQ(Text(Find("Canvas/Attribute/AttributeText")), "2");
  enemy()->StartAttack();
  ASSERT_TRUE(runner().RunUntil([this] { return Find("Canvas/LosePanel")->ActiveSelf(); }, 10));
  runner().Step();
  EXPECT_EQ(player()->Attribute(), -4);
  EXPECT_EQ(Text(Find("Canvas/Attribute/AttributeText")), "0");
}

TEST_F(FirstWorld, TheUpgradeButtonGreysOutWhileTheMoneyFallsShortAndBackWhenItCovers) {
  auto picture = [this] {
    return Find("Canvas/UpgradeUI/UpgradeButton")->GetComponent<Engine::Image>()->picture.Path();
  };
  PressMove(1);  // Add: price 2, then 6, then 14, with 10 money
  ASSERT_TRUE(RunTurn());
  runner().Step();
  EXPECT_EQ(picture(), "Art/UI/button.svg");
  runner().Click("Canvas/UpgradeUI/UpgradeButton");
  runner().Step();
  EXPECT_EQ(picture(), "Art/UI/button.svg");  // 8 money, price 6
  runner().Click("Canvas/UpgradeUI/UpgradeButton");
  runner().Step();
  EXPECT_EQ(player()->Money(), 2);  // price 14 now
  EXPECT_EQ(picture(), "Art/UI/button_grey.svg");

  // Still pressable: the press does what the panel does without the money.
  runner().Click("Canvas/UpgradeUI/UpgradeButton");
  EXPECT_EQ(player()->Money(), 2);
  EXPECT_EQ(rucksack()->GetNowSlotValue()->nowLevel, 2);

  player()->ChangeMoney(12);
  runner().Step();
  EXPECT_EQ(picture(), "Art/UI/button.svg");
  runner().Click("Canvas/UpgradeUI/UpgradeButton");
  EXPECT_EQ(rucksack()->GetNowSlotValue()->nowLevel, 3);
}

}  // namespace
