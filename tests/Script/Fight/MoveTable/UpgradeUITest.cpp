/*
 * Opens the upgrade panel for a slot value and checks what it shows and what its button does. Most
 * tests go through Panel, which puts one value on the board, sets level and money and calls
 * ShowUI, after which the labels, pictures and price colour can be read. A press on the button
 * takes the price from the fighter, raises the value and redraws, or switches to the maximum panel
 * at the last level. The last two tests reach the panels through a running turn instead.
 */
#include <gtest/gtest.h>

#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"
#include "tests/Script/Fight/MoveTable/BoardFixture.h"

namespace BoardTest {
namespace {

using Script::MoveTable::CanUpgradeSlotValue;
using Script::MoveTable::UpgradeUI;

// Expected price colours: White when the fighter's money covers the price, LightRed when it falls
// short.
const Engine::Color White{1, 1, 1, 1};
const Engine::Color LightRed = Engine::Color::FromBytes(255, 97, 97);

// A board whose slot 0 holds the value under test, with its panel already open. The fixture is
// declared first, so it exists before the constructor body fills the board.
struct Panel {
  BoardFixture f;
  CanUpgradeSlotValue* value = nullptr;
  Record record;

  Panel(const Recipe& recipe, int money, int level = 0) : record(recipe.Make()) {
    // Unchecked cast: the recipe must name a kind that can be upgraded.
    value = static_cast<CanUpgradeSlotValue*>(f.Fill({record})[0]);
    value->SetLevel(level);
    f.player->SetStatus(money, 5);
    f.t.runner.Step();
    // Comes last, so the panel opens on the level and money set above. A test that changes the
    // money afterwards calls ShowUI again before reading the colour.
    value->ShowUI();
  }
  bool UpgradeShown() const { return f.upgradeUI->Object().ActiveSelf(); }
  bool MaxShown() const { return f.maxUI->Object().ActiveSelf(); }
  std::string Now() const { return f.Label(f.nowText); }
  std::string Next() const { return f.Label(f.nextText); }
  std::string Price() const { return f.Label(f.moneyText); }
  Engine::Color PriceColor() const { return f.moneyText->text->color; }
  void PressUpgrade() { f.t.runner.Click("UpgradeButton"); }
};

TEST(UpgradeUITest, PaysLevelByLevelUntilTheMaximumPanel) {
  Panel p(Recipe{"Add", 1, 3}, 10);
  ASSERT_TRUE(p.UpgradeShown());
  EXPECT_FALSE(p.MaxShown());
  EXPECT_EQ(p.Now(), "2");
  EXPECT_EQ(p.Next(), "4");
  EXPECT_EQ(p.Price(), "2");
  EXPECT_EQ(p.PriceColor(), White);
  EXPECT_EQ(p.f.nowImage->picture, p.record->photo[0]);
  EXPECT_EQ(p.f.nextImage->picture, p.record->photo[1]);

  p.PressUpgrade();
  // The price of 2 leaves 8, which still covers the next price of 6, so the redrawn price stays
  // white.
  EXPECT_EQ(p.f.player->Money(), 8);
  EXPECT_EQ(p.value->nowLevel, 1);
  EXPECT_TRUE(p.UpgradeShown());
  EXPECT_EQ(p.Now(), "4");
  EXPECT_EQ(p.Next(), "8");
  EXPECT_EQ(p.Price(), "6");
  EXPECT_EQ(p.PriceColor(), White);
  EXPECT_EQ(p.f.nowImage->picture, p.record->photo[1]);
  EXPECT_EQ(p.f.Sounds(PanelUpgradeSound), 1u);

  p.PressUpgrade();
  // Paying 6 leaves 2 and brings the value to level 2, the last with three pictures, so the
  // maximum panel takes over.
  EXPECT_EQ(p.f.player->Money(), 2);
  EXPECT_EQ(p.value->nowLevel, 2);
  EXPECT_FALSE(p.UpgradeShown());
  EXPECT_TRUE(p.MaxShown());
  EXPECT_EQ(p.f.maxImage->picture, p.record->photo[2]);
  EXPECT_EQ(p.f.Label(p.f.maxText), "8");
  EXPECT_EQ(p.f.Sounds(PanelUpgradeSound), 2u);
  // Upgrading does not end the turn.
  EXPECT_FALSE(p.f.board->animating);
  // The attribute is still 5: Add gives its points when the slot runs, not when it is upgraded.
  EXPECT_EQ(p.f.player->Attribute(), 5);
}

TEST(UpgradeUITest, NotEnoughMoneyShowsTheLightRedPriceAndChangesNothing) {
  // At level 1 the price is 6, one more than the money. Five pictures keep level 2 below the
  // maximum, so the upgrade panel still has a price to show after the later payment.
  Panel p(Recipe{"Add", 1, 5}, 5, 1);
  EXPECT_EQ(p.Price(), "6");
  EXPECT_EQ(p.PriceColor(), LightRed);
  p.PressUpgrade();
  EXPECT_EQ(p.f.player->Money(), 5);
  EXPECT_EQ(p.value->nowLevel, 1);
  EXPECT_TRUE(p.UpgradeShown());
  EXPECT_EQ(p.PriceColor(), LightRed);
  EXPECT_EQ(p.f.Sounds(PanelUpgradeSound), 0u);

  // With exactly the price the fighter can pay.
  p.f.player->ChangeMoney(1);
  p.value->ShowUI();
  EXPECT_EQ(p.PriceColor(), White);
  p.PressUpgrade();
  EXPECT_EQ(p.f.player->Money(), 0);
  EXPECT_EQ(p.value->nowLevel, 2);
  // The redraw after paying colours the next price for the money left.
  EXPECT_EQ(p.Price(), "14");
  EXPECT_EQ(p.PriceColor(), LightRed);
}

TEST(UpgradeUITest, NumberFormsFollowTheCurrentValue) {
  struct Case {
    const char* what;
    Recipe record;
    int level;
    const char* now;
    const char* next;
  };
  // The current value picks the form for both labels. With 100.5 the next value 250.7 is cut to
  // 250, while with 99.5 the next value 1500.5 keeps its fraction as 1.5005K. Add at level 9 gives
  // 1024, shown in whole thousands as 1K.
  const Case cases[] = {
      {"Multiplication", Recipe{"Multiplication", 4, 3, {1.2f, 1.5f, 2.0f}, {10, 20}}, 0, "1.2", "1.5"},
      {"AddEnemyAttackTime", Recipe{"AddEnemyAttackTime", 5, 3, {1, 2, 3}, {10, 20}}, 0, "1", "2"},
      {"Add at level 6", Recipe{"Add", 1, 8}, 6, "128", "256"},
      {"Add at level 9", Recipe{"Add", 1, 11}, 9, "1K", "2K"},
      // Up to 100 both are real numbers; above, both are whole.
      {"exactly 100", Recipe{"Multiplication", 4, 3, {100, 250.5f, 300}, {1, 1}}, 0, "100", "250.5"},
      {"above 100", Recipe{"Multiplication", 4, 3, {100.5f, 250.7f, 300}, {1, 1}}, 0, "100", "250"},
      {"below 100, next above", Recipe{"Multiplication", 4, 3, {99.5f, 1500.5f, 300}, {1, 1}}, 0, "99.5", "1.5005K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opened with no money at all: the labels do not depend on whether the fighter can pay.
    Panel p(c.record, 0, c.level);
    ASSERT_TRUE(p.UpgradeShown());
    EXPECT_EQ(p.Now(), c.now);
    EXPECT_EQ(p.Next(), c.next);
  }
}

TEST(UpgradeUITest, AValueAtItsLastLevelOpensOnlyTheMaximumPanel) {
  struct Case {
    Recipe record;
    int level;
    const char* text;
  };
  // The maximum panel uses the same limit: 2.5 keeps its fraction and 150.7 becomes 150. The last
  // row has one picture and no prices, so level 0 is already its last level.
  const Case cases[] = {
      {Recipe{"Add", 1, 3}, 2, "8"},
      {Recipe{"Multiplication", 4, 2, {1.5f, 2.5f}, {10}}, 1, "2.5"},
      {Recipe{"Multiplication", 4, 2, {1.5f, 150.7f}, {10}}, 1, "150"},
      {Recipe{"AddEnemyAttackTime", 5, 1, {3}, {}}, 0, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.kind + " at " + std::to_string(c.level));
    // With 100 money, a missing upgrade panel cannot be put down to a lack of money.
    Panel p(c.record, 100, c.level);
    EXPECT_FALSE(p.UpgradeShown());
    EXPECT_TRUE(p.MaxShown());
    EXPECT_EQ(p.f.maxImage->picture, p.record->photo[static_cast<size_t>(c.level)]);
    EXPECT_EQ(p.f.Label(p.f.maxText), c.text);
  }
}

TEST(UpgradeUITest, AValueRaisedToItsLastLevelBehindThePanelLeavesOnlyTheMaximumPanel) {
  // The panel is up for an Add one level below its last. The slot runs again under the free
  // upgrade buff (as the ActivateNowSlotValue prop makes it), which takes it to its last level:
  // when the turn comes back only the maximum-level panel shows, so no stale price can be paid.
  Panel p(Recipe{"Add", 1, 3}, 10, 1);
  p.f.Fight(10);
  ASSERT_TRUE(p.UpgradeShown());
  p.f.buffBar->AddBuff(0);  // FreeUpgradeByStop
  // Runs the slot under the marker without a move, so the value changes while its panel is open.
  p.f.board->Stop();
  EXPECT_EQ(p.value->nowLevel, 2);
  // The upgrade comes before the effect: the fighter gains the 8 of level 2, not the 4 of level 1.
  EXPECT_EQ(p.f.player->Attribute(), 5 + 8);
  EXPECT_TRUE(p.f.button->Object().ActiveSelf());
  EXPECT_TRUE(p.MaxShown());
  EXPECT_FALSE(p.UpgradeShown());
  EXPECT_EQ(p.f.Label(p.f.maxText), "8");
}

TEST(UpgradeUITest, TheTurnReturningOnAnUpgradableSlotOpensItsPanel) {
  BoardFixture f;
  f.Fill({Filler(), MakeRecord("Add", 1, 3), MakeRecord("Attack", 2, 4)});
  f.Fight(10);
  f.player->SetStatus(10, 5);
  // Lands on the Add by a real move; ShowUI is not called here, so the panel can only come from
  // the returning turn.
  f.board->MoveTurnTable(1);
  f.RunMove();
  // Add gave 2 and the enemy's round handed the turn back: the panel is up for the slot.
  EXPECT_TRUE(f.upgradeUI->Object().ActiveSelf());
  EXPECT_EQ(f.Label(f.nowText), "2");
  // Queued before the click, so the move started by the button draws a known number.
  f.t.game.Rand().PushInt(1);
  f.t.runner.Click("MoveTableButton");
  // Checked right after the click, without running the move to its end: both panels have to be
  // gone once the next move starts.
  EXPECT_FALSE(f.upgradeUI->Object().ActiveSelf());
  EXPECT_FALSE(f.maxUI->Object().ActiveSelf());
}

}  // namespace
}  // namespace BoardTest
