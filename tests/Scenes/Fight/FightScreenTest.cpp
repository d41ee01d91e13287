// What the fight screen shows beside the rules: where the run stands in its world, the attribute
// at the top after a defeat, and the upgrade button's look when the money does not cover the price.
#include <gtest/gtest.h>

#include "Assets/Script/Fight/Buff/Buff.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Guide/FightGuide.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/Prop/ShopItem.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Settings/TextTable.h"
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
  void BeforeLoad() override { run_.Write(game()); }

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

class RichFighter : public Resumed {
 protected:
  RichFighter() : Resumed(SavedRun{.money = 12345, .attribute = 1500}) {}
  std::string Tip() {
    Engine::SceneObject* tip = Find("Effects/ExactTip");
    return tip && tip->ActiveInHierarchy() ? Text(tip->Find("Text")) : "<no tip>";
  }
  // A press held for `seconds`; the tip is read before the release.
  std::string Held(const char* path, double seconds = 0.6) {
    runner().Press(path);
    runner().RunFor(seconds);
    std::string shown = Tip();
    runner().Release(path);
    runner().Step();
    return shown;
  }
};

// A held buff says its name, its effect and the turns it has left, in either language; its count
// stands beside the icon, not on it.
TEST_F(RichFighter, AHeldBuffExplainsItselfAndItsCountLiesBesideIt) {
  buffBar()->AddBuff(3);  // Defense
  runner().Step();
  ASSERT_NE(buffBar()->GetBuff(3), nullptr);
  const std::string left = std::to_string(buffBar()->GetBuff(3)->NowTime());
  Engine::SceneObject* icon = Find("Defense");
  ASSERT_NE(icon, nullptr);
  const std::string said = Held("Defense");
  std::string chinese = "护盾：敌人的攻击不造成伤害\n还剩 ", shown = "Shield: Enemy hits deal no damage\n";
  chinese.append(left).append(" 回合");
  shown.append(left).append(" turns left");
  EXPECT_EQ(said, chinese);
  auto english = Script::Settings::TextTable::Load(std::string(RINGFIGHT_ASSET_DIR) + "/Text/en.txt");
  EXPECT_EQ(english->Show(said), shown);

  Engine::SceneObject* count = icon->Find("TimeBadge");
  EXPECT_GE(count->WorldPosition().x - count->size.x / 2, icon->WorldPosition().x + icon->size.x / 2)
      << "the count is drawn over the icon";
}

TEST_F(RichFighter, ALongPressShowsInFullWhatTheLabelsAbbreviate) {
  ASSERT_EQ(Text(Find("Canvas/Money/MoneyText")), "12K");
  EXPECT_EQ(Held("Canvas/Money", 0.2), "<no tip>");  // a short press is no long press
  EXPECT_EQ(Held("Canvas/Money"), "金币 12345");
  EXPECT_EQ(Tip(), "<no tip>");  // gone with the release
  EXPECT_EQ(Held("Canvas/Attribute"), "属性 1500（攻击力和生命）");

  scene().FindComponent<Script::Guide::FightGuide>()->Close();  // its first page lies over the enemy
  auto* bar = enemy()->enemyStatusBar.Get();
  ASSERT_EQ(Text(&bar->attackText->Object()), std::to_string(bar->attack / 1000) + "K");
  EXPECT_EQ(Held("Backing"), "生命 " + std::to_string(bar->blood->GetCurrentHp()) + "/" +
                                 std::to_string(bar->blood->GetMaxHp()) + "，攻击 " + std::to_string(bar->attack) +
                                 "，" + std::to_string(bar->attackTimer->NowTime()) + "回合后出手");

  PressMove(1);  // Add at level 0: 2 now, 4 next, price 2
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(Held("Canvas/UpgradeUI"), "现在 2，升级后 4，价格 2");

  PressMove(2);  // ring 3 moves on by 3: the shop, priced from the money
  ASSERT_TRUE(runner().RunUntil([this] { return Find("ShopItem0") && Find("ShopItem0")->ActiveInHierarchy(); }));
  auto* item = Find("ShopItem0")->GetComponent<Script::Fight::Prop::ShopItem>();
  ASSERT_GE(item->NowPrice(), 1000);
  EXPECT_EQ(Held("Canvas/ShowPropBar/Context/ShopItem0/Price"), "价格 " + std::to_string(item->NowPrice()));
}
}  // namespace
