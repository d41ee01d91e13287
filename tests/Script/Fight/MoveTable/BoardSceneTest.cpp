// The board in the real fight scene (world 1 on the layout of tests/data/Script/Fight/FirstWorld,
// whatever the shipped world 1 becomes), driven through the move button as a player does.
// Its ring: 0 Attack, 1 Add, 2 AddMoney (0.5), 3 Move (+3), 4 Attack, 5 AddEnemyAttackTime,
// 6 Shop, 7 Multiplication, ...
#include <gtest/gtest.h>

#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/MoveTable/RucksackSlot.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Engine/Widgets.h"
#include "tests/Script/FightFixture.h"

namespace {

// Each test gets a fresh scene built from the same records, so the positions, money and levels
// expected below hold only for that overlay. A change to its ring order or values shifts these
// numbers.
class BoardScene : public FightFixture {
 protected:
  BoardScene() : FightFixture(Options{.recordOverlay = RINGFIGHT_TEST_DATA "/Script/Fight/FirstWorld"}) {}
};

// Reads the count left before the enemy attacks. It dereferences the enemy unchecked, so call it
// only while one is alive.
int Timer(Script::Enemy* enemy) { return enemy->enemyStatusBar->attackTimer->NowTime(); }

// A null object or one without a TextLabel gives "<no label>", so a wrong path fails the
// comparison with a readable message and does not crash the test.
std::string Text(Engine::SceneObject* label) {
  auto* l = label ? label->GetComponent<Engine::TextLabel>() : nullptr;
  return l ? l->text : "<no label>";
}

TEST_F(BoardScene, TheRingRunsAroundTheBorderOfTheLaidOutCells) {
  auto ring = rucksack()->RingSlots();
  ASSERT_EQ(ring.size(), 16u);
  // (column, row) of each ring position in three rows of seven.
  const std::pair<int, int> cells[16] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {6, 1},
                                         {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
  // The spacing is measured from the scene, not fixed here: dx from positions 0 and 1, which share
  // a row, dy from 6 and 7, which share a column. Position 9, cell (5, 2), must then lie at origin
  // + 5 dx, origin + 2 dy.
  Engine::Vec3 origin = ring[0]->Object().WorldPosition();
  float dx = ring[1]->Object().WorldPosition().x - origin.x;
  float dy = ring[7]->Object().WorldPosition().y - ring[6]->Object().WorldPosition().y;
  ASSERT_GT(dx, 0);
  // Only a nonzero dy is required, so the rows may run up or down.
  ASSERT_NE(dy, 0);
  for (int p = 0; p < 16; ++p) {
    Engine::Vec3 at = ring[static_cast<size_t>(p)]->Object().WorldPosition();
    EXPECT_FLOAT_EQ(at.x, origin.x + dx * static_cast<float>(cells[p].first)) << "ring position " << p;
    EXPECT_FLOAT_EQ(at.y, origin.y + dy * static_cast<float>(cells[p].second)) << "ring position " << p;
  }
}

TEST_F(BoardScene, AMoveButtonTurnStepsWithTheSoundAndHandsTheTurnOn) {
  ASSERT_TRUE(MoveButtonShown());
  // Taken before the move, since the finished turn lowers the count by one.
  int timer = Timer(enemy());
  PressMove(2);
  EXPECT_FALSE(MoveButtonShown());
  EXPECT_TRUE(rucksack()->animating);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(rucksack()->NowPosition(), 2);
  EXPECT_EQ(media().CountOf("Audio/step.wav"), 2u);
  // 0.5 x 5 is 2.5, truncated to 2.
  EXPECT_EQ(player()->Money(), 10 + 2);  // AddMoney: 0.5 of attribute 5
  EXPECT_EQ(Timer(enemy()), timer - 1);
  EXPECT_FALSE(rucksack()->slotAnimating);
}

TEST_F(BoardScene, LandingOnAddOpensItsUpgradePanelWhenTheTurnReturns) {
  PressMove(1);
  ASSERT_TRUE(RunTurn());
  // 5 plus the 2 that Add gives at level 0.
  EXPECT_EQ(player()->Attribute(), 7);
  Engine::SceneObject* panel = Find("Canvas/UpgradeUI");
  ASSERT_TRUE(panel && panel->ActiveSelf());
  EXPECT_EQ(Text(Find("Canvas/UpgradeUI/NowParameter")), "2");
  EXPECT_EQ(Text(Find("Canvas/UpgradeUI/NextParameter")), "4");
  EXPECT_EQ(Text(Find("Canvas/UpgradeUI/MoneyText")), "2");

  // The upgrade costs the 2 shown, leaving 8 of 10 money; the panel then moves on to level 1,
  // which gives 4 and asks 6 for the next.
  runner().Click("Canvas/UpgradeUI/UpgradeButton");
  EXPECT_EQ(player()->Money(), 8);
  EXPECT_EQ(rucksack()->GetNowSlotValue()->nowLevel, 1);
  EXPECT_EQ(Text(Find("Canvas/UpgradeUI/NowParameter")), "4");
  EXPECT_EQ(Text(Find("Canvas/UpgradeUI/MoneyText")), "6");

  // The next press of the move button closes it.
  PressMove(1);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(BoardScene, AMoveSlotChainsIntoTheShopWhoseClosingEndsTheTurn) {
  int timer = Timer(enemy());
  PressMove(3);
  runner().RunUntil([&] { return Find("Canvas/ShowPropBar")->ActiveSelf(); }, 10);
  EXPECT_EQ(rucksack()->NowPosition(), 6);
  // Three steps to the Move slot at 3, then three more to the shop at 6, all within one turn.
  EXPECT_EQ(media().CountOf("Audio/step.wav"), 6u);
  EXPECT_TRUE(rucksack()->slotAnimating);
  // Waiting alone must not end the visit: the count stays put until the close button is clicked.
  runner().Step(30);
  EXPECT_FALSE(MoveButtonShown());
  EXPECT_EQ(Timer(enemy()), timer);
  runner().Click("Canvas/ShowPropBar/CloseButton");
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_EQ(Timer(enemy()), timer - 1);
  EXPECT_FALSE(rucksack()->slotAnimating);
}

TEST_F(BoardScene, HoldingASlotValueShowsItsExplanation) {
  Script::MoveTable::SlotValue* add = rucksack()->GetAllSlotValue().at(1);
  // Press and Release look the object up by name, so the name must lead to this very value.
  ASSERT_EQ(runner().Find(add->Object().name), &add->Object());
  Engine::SceneObject* panel = Find("Canvas/SlotValueExplainUI");
  runner().Press(add->Object().name);
  // The panel must still be hidden at 0.3 and be open by 0.55, which brackets the hold time
  // without fixing it exactly.
  runner().RunFor(0.3);
  EXPECT_FALSE(panel->ActiveSelf());
  runner().RunFor(0.25);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(Text(Find("Canvas/SlotValueExplainUI/ExplainText")), add->explain);
  runner().Release(add->Object().name);
  runner().Step();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(rucksack()->animating);  // holding a value is no move
}

}  // namespace
