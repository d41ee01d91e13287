// What the fight screen shows beside the rules: where the run stands in its world, the attribute
// at the top after a defeat, and the upgrade button's look when the money does not cover the price.
#include <gtest/gtest.h>

#include <filesystem>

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

namespace {

// The English of a text as a player who chose English sees it.
std::string InEnglish(const std::string& text) {
  static auto english = Script::Settings::TextTable::Load(std::string(RINGFIGHT_ASSET_DIR) + "/Text/en.txt");
  return english->Show(text);
}

std::string PathOf(const Engine::SceneObject& o) {
  std::string path = o.name;
  for (const Engine::SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
  return path;
}

}  // namespace

// A held enemy names itself and says what its hit does and when it comes, from its own numbers.
TEST_F(RichFighter, AHeldEnemyTellsItsNameAndHowAndWhenItStrikes) {
  scene().FindComponent<Script::Guide::FightGuide>()->Close();  // its first page lies over the enemy
  auto* bar = enemy()->enemyStatusBar.Get();
  bar->attackTimer->AddTime(2);
  const std::string attack = std::to_string(bar->attack), left = std::to_string(bar->attackTimer->NowTime());
  const std::string said = Held(PathOf(*enemy()->Object().Find("Body")).c_str());
  EXPECT_EQ(said,
            "史莱姆\n每当沙漏走到0\n它就走过来打你，属性减" + attack + "\n然后沙漏回到5，现在还剩" + left + "回合");
  EXPECT_EQ(InEnglish(said), "Slime\nEach time its hourglass runs out\nit walks over and hits: your attribute -" +
                                 attack + "\nthen it restarts at 5 (" + left + " turns left now)");
  // Four lines get a tip tall enough for them.
  EXPECT_GT(Find("Effects/ExactTip")->size.y, 120);
}

// A held attack slot keeps its explanation and adds, in a box of its own, what the sword's colour
// says; a slot of another kind has no such box.
TEST_F(RichFighter, AHeldAttackSlotTellsWhatItsColourMeans) {
  Engine::SceneObject* note = Find("Canvas/SlotValueExplainUI/NoteBox");
  auto held = [&](Script::MoveTable::SlotValue* value) {
    runner().Press(value->Object().name);
    runner().RunFor(0.6);
    std::string shown = note->ActiveInHierarchy() ? Text(note->Find("NoteText")) : "<no note>";
    EXPECT_EQ(Text(Find("Canvas/SlotValueExplainUI/ExplainText")), value->explain);
    runner().Release(value->Object().name);
    runner().Step();
    return shown;
  };
  Script::MoveTable::SlotValue* sword = rucksack()->GetAllSlotValue().at(0);
  sword->UpgradeByPlayerAttribute(player()->Attribute());  // 1500, as the board passes it on: the top level
  ASSERT_EQ(sword->nowLevel, 4);
  const std::string said = held(sword);
  EXPECT_EQ(said, "剑的颜色表示你的攻击力，现在是紫光\n16及以下灰色，17起银色，33起金色，65起蓝焰，129起紫光");
  EXPECT_EQ(InEnglish(said),
            "Sword colour = your attack, now purple\ngrey up to 16, silver from 17, gold from 33,\nblue flame from 65, "
            "purple from 129");
  EXPECT_EQ(held(rucksack()->GetAllSlotValue().at(1)), "<no note>");  // Add
}

// Held, the outcome panels' world money says how many beaten enemies pay how much: world 1 has
// eight levels and 300 world money, so 3 pay 60 (30 %), 5 pay 120 (60 %), and the 90 % tier comes
// only with the eighth, the whole 300.
TEST_F(StrongFighter, TheHeldWorldMoneyTellsTheCountsOfEnemiesThatPay) {
  runner().Click("SetupButton");
  const std::string said = Held("Canvas/LosePanel/FightWorldMoneyRow");
  EXPECT_EQ(said, "本局世界币 0：已击败 2/8 个敌人\n击败 3 个敌人得 60\n击败 5 个敌人得 120\n击败 8 个敌人得 300");
  EXPECT_EQ(InEnglish(said),
            "World coins 0: 2 of 8 enemies beaten\n3 enemies beaten: 60\n5 enemies beaten: 120\n8 enemies beaten: 300");
  runner().Click("Canvas/LosePanel/HideUIButton");

  PressMove(4);  // an attack that kills the third enemy
  ASSERT_TRUE(RunUntilReward());
  TakeReward();
  runner().Step();
  runner().Click("SetupButton");
  EXPECT_EQ(Held("Canvas/LosePanel/FightWorldMoneyRow"),
            "本局世界币 60：已击败 3/8 个敌人\n击败 3 个敌人得 60（已达到）\n击败 5 个敌人得 120\n击败 8 个敌人得 300");
}

// Each world fights before its own backdrop; the pictures are there to be drawn.
class WorldBackdrop : public FightFixture, public ::testing::WithParamInterface<int> {
 protected:
  WorldBackdrop() : FightFixture(Options{.world = GetParam()}) {}
};

TEST_P(WorldBackdrop, IsTheWorldsOwn) {
  auto* backdrop = Find("Background")->GetComponent<Engine::Image>();
  ASSERT_TRUE(backdrop->picture) << "no picture";
  EXPECT_EQ(backdrop->picture.Path(), "Art/Backdrop/world_" + std::to_string(GetParam()) + ".svg");
  EXPECT_TRUE(std::filesystem::exists(std::string(RINGFIGHT_ASSET_DIR) + "/" + backdrop->picture.Path()));
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldBackdrop, ::testing::Range(1, 9));
