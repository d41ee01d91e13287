#include <gtest/gtest.h>

#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Attack.h"
#include "tests/Script/Fight/MoveTable/BoardFixture.h"

namespace BoardTest {
namespace {

using Script::MoveTable::Rucksack;
using Script::MoveTable::RucksackSlot;

TEST(RucksackTest, RingRunsAroundTheBorderOfThreeRowsOfSeven) {
  BoardFixture f;
  auto cells = f.board->Object().Children();
  std::vector<Engine::SceneObject*> created;
  for (auto* c : cells)
    if (c->GetComponent<RucksackSlot>()) created.push_back(c);
  ASSERT_EQ(created.size(), 21u);

  const int expected[16] = {0, 1, 2, 3, 4, 5, 6, 13, 20, 19, 18, 17, 16, 15, 14, 7};
  auto ring = f.board->RingSlots();
  ASSERT_EQ(ring.size(), 16u);
  for (int p = 0; p < 16; ++p) {
    EXPECT_EQ(&ring[static_cast<size_t>(p)]->Object(), created[static_cast<size_t>(expected[p])])
        << "ring position " << p;
    EXPECT_EQ(ring[static_cast<size_t>(p)]->NowPosition(), p);
    EXPECT_EQ(Rucksack::CreationIndexOf(p), expected[p]);
  }
  Engine::Picture block = f.t.assets.GetPicture("Art/Board/block.svg");
  for (int j = 0; j < 21; ++j) {
    bool isBlock = j >= 8 && j <= 12;
    auto* slot = created[static_cast<size_t>(j)]->GetComponent<RucksackSlot>();
    EXPECT_EQ(slot->sprite->picture == block, isBlock) << "creation index " << j;
  }
  // At creation the marker is on ring position 0 and the upgrade panels are hidden.
  EXPECT_EQ(f.SelectedCount(), 1);
  EXPECT_EQ(f.SelectedPosition(), 0);
  EXPECT_FALSE(f.upgradeUI->Object().ActiveSelf());
  EXPECT_FALSE(f.maxUI->Object().ActiveSelf());
}

TEST(RucksackTest, MovesWrapAroundTheRingBothWays) {
  struct Case {
    int start;
    int distance;
    std::vector<int> visited;
  };
  const Case cases[] = {
      {14, 5, {15, 0, 1, 2, 3}},
      {1, -3, {0, 15, 14}},
      {0, 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.start) + " by " + std::to_string(c.distance));
    BoardFixture f;
    f.Fill({});
    f.PlaceMarker(c.start);
    ASSERT_EQ(f.board->NowPosition(), c.start);
    size_t soundsBefore = f.Sounds(StepSound);

    f.board->MoveTurnTable(c.distance);
    std::vector<int> visited;
    int last = c.start;
    ASSERT_TRUE(f.t.runner.RunUntil(
        [&] {
          if (f.board->NowPosition() != last) visited.push_back(last = f.board->NowPosition());
          return !f.board->animating;
        },
        20));
    EXPECT_EQ(visited, c.visited);
    EXPECT_EQ(f.SelectedPosition(), c.visited.back());
    EXPECT_EQ(f.Sounds(StepSound) - soundsBefore, c.visited.size());
  }
}

TEST(RucksackTest, StepsComeOneMoveTimeApartWithTheSoundAtEachStepOnly) {
  BoardFixture f;
  f.Fill({});
  f.t.runner.Step();  // the scene starts
  uint64_t requested = f.t.game.FrameCount();
  f.board->MoveTurnTable(3);
  EXPECT_TRUE(f.board->animating);
  // Between the request and the first step no slot shows the sign.
  EXPECT_EQ(f.SelectedCount(), 0);
  int framesPerStep = static_cast<int>(BoardFixture::MoveTime / BoardFixture::FrameTime);
  f.t.runner.Step(framesPerStep - 1);
  EXPECT_EQ(f.SelectedCount(), 0);
  EXPECT_EQ(f.board->NowPosition(), 0);
  f.t.runner.Step();
  EXPECT_EQ(f.SelectedCount(), 1);
  EXPECT_EQ(f.SelectedPosition(), 1);

  ASSERT_TRUE(f.t.runner.RunUntil([&] { return !f.board->animating; }));
  std::vector<uint64_t> frames;
  for (auto& s : f.t.media.sounds)
    if (s.path == StepSound) frames.push_back(s.frame - requested);
  const uint64_t step = static_cast<uint64_t>(framesPerStep);
  EXPECT_EQ(frames, (std::vector<uint64_t>{step, 2 * step, 3 * step}));
  // The move ends on the first frame after the last step whose timer is not due.
  EXPECT_EQ(f.t.game.FrameCount() - requested, 3 * step + 1);
  EXPECT_EQ(f.SelectedCount(), 1);
  EXPECT_EQ(f.SelectedPosition(), 3);
  f.t.runner.Step(20);
  EXPECT_EQ(f.Sounds(StepSound), 3u);
}

TEST(RucksackTest, MoveOfZeroRunsTheSlotAgainWithTheLandingBonuses) {
  // Equipment AddMoneyByMove at saved level 5 uses 0.5: with attribute 7 each stop adds 3.
  BoardFixture f({.equipment = {{0, 5}}});
  f.Fill({MakeRecord("AddMoney", 3, 1, {1.0f})});
  f.player->SetStatus(10, 7);
  f.t.runner.Step();
  f.board->MoveTurnTable(0);
  f.t.runner.Step();
  EXPECT_FALSE(f.board->animating);
  EXPECT_EQ(f.board->NowPosition(), 0);
  EXPECT_EQ(f.player->Money(), 10 + 3 + 7);
  EXPECT_EQ(f.Sounds(StepSound), 0u);
  EXPECT_TRUE(f.board->slotAnimating);
}

TEST(RucksackTest, TheStepTestComesBeforeTheEndTest) {
  // A frame as long as moveTime makes the step due before the end is tested: even a move of 0
  // takes one step, backward (a distance of 0 or less runs backward).
  BoardFixture f;
  f.Fill({});
  f.t.runner.Step();
  f.t.runner.SetFrameTime(BoardFixture::MoveTime);
  f.board->MoveTurnTable(0);
  f.t.runner.Step();
  EXPECT_EQ(f.board->NowPosition(), 15);
  EXPECT_TRUE(f.board->animating);
  f.t.runner.SetFrameTime(BoardFixture::FrameTime);
  f.t.runner.Step();
  EXPECT_FALSE(f.board->animating);
  EXPECT_EQ(f.board->NowPosition(), 15);
  EXPECT_EQ(f.Sounds(StepSound), 1u);
}

TEST(RucksackTest, ARequestDuringAMoveRestartsTheCountFromTheMarkerButKeepsTheTimer) {
  BoardFixture f;
  f.Fill({});
  f.t.runner.Step();
  f.board->MoveTurnTable(5);
  f.t.runner.Step(4);
  ASSERT_EQ(f.board->NowPosition(), 1);
  f.t.runner.Step(3);  // three quarters of the way to the next step
  f.board->MoveTurnTable(-2);
  // The request does not reset the timer: the next step is due one frame later, backward.
  f.t.runner.Step();
  EXPECT_EQ(f.board->NowPosition(), 0);
  ASSERT_TRUE(f.t.runner.RunUntil([&] { return !f.board->animating; }, 20));
  EXPECT_EQ(f.board->NowPosition(), 15);
  EXPECT_EQ(f.Sounds(StepSound), 3u);
}

TEST(RucksackTest, LandingPaysTheBonusesAndTheFreeUpgradeBeforeTheSlot) {
  // Equipment 0.5 and buff AddMoneyByMove 0.5 on attribute 7: 3 + 3 money, computed before the
  // slot raises the attribute; the free upgrade makes the Add give 4 instead of 2.
  BoardFixture f({.equipment = {{0, 5}}});
  auto values = f.Fill({Filler(), MakeRecord("Add", 1, 3)});
  f.player->SetStatus(10, 7);
  f.buffBar->AddBuff(0);  // FreeUpgradeByStop
  f.buffBar->AddBuff(2);  // AddMoneyByMove
  f.board->MoveTurnTable(1);
  f.RunMove();
  EXPECT_EQ(values[1]->nowLevel, 1);
  EXPECT_EQ(f.player->Money(), 10 + 3 + 3);
  EXPECT_EQ(f.player->Attribute(), 7 + 4);
}

TEST(RucksackTest, FreeUpgradeLeavesValuesThatCannotBeUpgraded) {
  BoardFixture f;
  auto values = f.Fill({Filler(), MakeRecord("Attack", 2, 4)});
  f.Fight();
  f.buffBar->AddBuff(0);
  f.board->MoveTurnTable(1);
  f.RunMove();
  EXPECT_EQ(values[1]->nowLevel, 0);
  EXPECT_TRUE(f.player->animating);  // the attack slot still takes effect
}

TEST(RucksackTest, MoveSlowMakesEveryMoveOneSlotForward) {
  struct Case {
    const char* how;
    std::function<void(BoardFixture&)> move;
    int expected;
    bool moveSlotAtOne = false;
  };
  const Case cases[] = {
      {"a move of 5", [](BoardFixture& f) { f.board->MoveTurnTable(5); }, 1},
      {"a move of -4", [](BoardFixture& f) { f.board->MoveTurnTable(-4); }, 1},
      {"the move button",
       [](BoardFixture& f) {
         f.t.game.Rand().PushInt(4);
         f.t.runner.Click("MoveTableButton");
       },
       1},
      // The Move slot at 1 asks for 3 more; slowed, that is one more step.
      {"a Move slot of 3", [](BoardFixture& f) { f.board->MoveTurnTable(1); }, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    BoardFixture f;
    if (c.moveSlotAtOne)
      f.Fill({Filler(), MakeRecord("Move", 6, 2, {3.0f})});
    else
      f.Fill({});
    f.buffBar->AddBuff(4);
    f.t.runner.Step();
    c.move(f);
    f.RunMove();
    EXPECT_EQ(f.board->NowPosition(), c.expected);
  }
}

TEST(RucksackTest, MoveButtonClosesThePanelsAndMovesOneToFive) {
  BoardFixture f;
  auto values = f.Fill({MakeRecord("Add", 1, 3)});
  f.Fight();
  f.player->SetStatus(10, 5);
  values[0]->ShowUI();
  f.eventUI->ShowUI("event");
  ASSERT_TRUE(f.upgradeUI->Object().ActiveSelf());
  f.t.runner.Step();

  f.t.game.Rand().PushInt(3);
  f.t.runner.Click("MoveTableButton");
  EXPECT_FALSE(f.upgradeUI->Object().ActiveSelf());
  EXPECT_FALSE(f.eventUI->Object().ActiveSelf());
  EXPECT_TRUE(f.board->animating);
  // Moving hides the move button until the turn comes back.
  EXPECT_FALSE(f.button->Object().ActiveSelf());
  f.RunMove();
  EXPECT_EQ(f.board->NowPosition(), 3);
  EXPECT_TRUE(f.button->Object().ActiveSelf());
}

// Each random distance of the board reaches both ends of its range and nothing beyond: a scripted
// draw outside the range the code asks for is refused.
TEST(RucksackTest, RandomDistancesCoverExactlyTheirRanges) {
  struct Case {
    const char* what;
    Recipe landing;  // the value at ring position 1; the move button starts from 0
    std::vector<int> draws;
    int lands;  // -1: the draws are refused
  };
  const Case cases[] = {
      {"button 1", Recipe{"AddMoney", 3, 1, {0.0f}}, {1}, 1},
      {"button 5", Recipe{"AddMoney", 3, 1, {0.0f}}, {5}, 5},
      {"button 0", Recipe{"AddMoney", 3, 1, {0.0f}}, {0}, -1},
      {"button 6", Recipe{"AddMoney", 3, 1, {0.0f}}, {6}, -1},
      {"Transmit 15", Recipe{"Transmit", 9, 1}, {1, 15}, 0},
      {"Transmit 16", Recipe{"Transmit", 9, 1}, {1, 16}, -1},
      {"RandomMove forward 1", Recipe{"RandomMove", 8, 1}, {1, 1, 1}, 2},
      {"RandomMove backward 6", Recipe{"RandomMove", 8, 1}, {1, 0, 6}, 11},
      {"RandomMove direction 2", Recipe{"RandomMove", 8, 1}, {1, 2, 1}, -1},
      {"RandomMove distance 7", Recipe{"RandomMove", 8, 1}, {1, 1, 7}, -1},
      {"RandomMove distance 0", Recipe{"RandomMove", 8, 1}, {1, 1, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardFixture f;
    f.Fill({Filler(), c.landing.Make()});
    f.Fight(1);
    f.t.runner.Step();
    for (int d : c.draws) f.t.game.Rand().PushInt(d);
    if (c.lands < 0) {
      EXPECT_THROW(
          {
            f.t.runner.Click("MoveTableButton");
            f.t.runner.RunFor(3);
          },
          std::logic_error);
      continue;
    }
    f.t.runner.Click("MoveTableButton");
    ASSERT_TRUE(f.t.runner.RunUntil([&] { return !f.board->animating && f.button->Object().ActiveSelf(); }, 20));
    EXPECT_EQ(f.board->NowPosition(), c.lands);
  }
}

TEST(RucksackTest, SlotAnimatingLastsUntilTheTurnIsBackWithThePlayer) {
  BoardFixture f;
  f.Fill({Filler(), MakeRecord("Shop", 10, 1), MakeRecord("AddMoney", 3, 1, {1.0f})});
  f.Fight();
  f.t.runner.Step();
  EXPECT_FALSE(f.board->slotAnimating);

  // A slot that ends the turn at once: back with the player in the same frame.
  f.board->MoveTurnTable(2);
  f.RunMove();
  EXPECT_FALSE(f.board->slotAnimating);

  // The shop keeps it set until the visit ends.
  f.PlaceMarker(0);
  f.board->MoveTurnTable(1);
  f.RunMove();
  EXPECT_TRUE(f.board->slotAnimating);
  f.t.runner.Step(10);
  EXPECT_TRUE(f.board->slotAnimating);
  f.t.runner.Click("CloseButton");
  EXPECT_FALSE(f.board->slotAnimating);
}

TEST(RucksackTest, AttackSlotListHoldsTheSlotsOfTheAttackIdInRingOrder) {
  // Ids 2, 5, 2: the value of id 5 is an Attack kind too but not on the list.
  BoardFixture f;
  auto values = f.Fill({MakeRecord("Attack", 2, 4), MakeRecord("Attack", 5, 4), MakeRecord("Attack", 2, 4)});
  f.board->UpgradeAttackSlotValue(40);
  EXPECT_EQ(values[0]->nowLevel, 2);
  EXPECT_EQ(values[1]->nowLevel, 0);
  EXPECT_EQ(values[2]->nowLevel, 2);
  auto all = f.board->GetAllSlotValue();
  ASSERT_EQ(all.size(), 16u);
  for (size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(all[i], values[i]);
    EXPECT_EQ(all[i]->nowPosition, static_cast<int>(i));
  }
}

TEST(RucksackTest, PutEquipmentOutsideTheRingIsIgnored) {
  BoardFixture f;
  auto values = f.Fill({});
  for (int position : {16, 17, -1}) {
    auto* extra = f.factory.CreateSlotValue(MakeRecord("Add", 1, 2));
    f.board->PutEquipment(position, extra);
    EXPECT_EQ(extra->Object().Parent(), nullptr) << position;
    EXPECT_EQ(f.board->GetAllSlotValue(), values) << position;
  }
  // Inside the ring the slot takes the value as a child at scale 1.
  auto* placed = f.factory.CreateSlotValue(MakeRecord("Add", 1, 2));
  placed->Object().localScale = {2, 2, 2};
  auto ring = f.board->RingSlots();
  f.board->PutEquipment(5, placed);
  EXPECT_EQ(placed->Object().Parent(), &ring[5]->Object());
  EXPECT_EQ(placed->Object().localScale, (Engine::Vec3{1, 1, 1}));
  EXPECT_EQ(placed->nowPosition, 5);
  EXPECT_EQ(ring[5]->slotValue.Get(), placed);
}

TEST(RucksackTest, TooFewValuesLeaveEmptySlotsThatStillPassTheTurn) {
  BoardFixture f;
  std::vector<Script::MoveTable::SlotValue*> values;
  for (int i = 0; i < 3; ++i) values.push_back(f.factory.CreateSlotValue(Filler()));
  f.board->InitRucksackSlot(values);
  f.Fight();
  auto ring = f.board->RingSlots();
  EXPECT_FALSE(ring[2]->IsEmpty());
  EXPECT_TRUE(ring[3]->IsEmpty());
  int before = f.Timer();
  f.board->MoveTurnTable(5);
  f.RunMove();
  EXPECT_EQ(f.board->GetNowSlotValue(), nullptr);
  EXPECT_EQ(f.Timer(), before - 1);
  EXPECT_TRUE(f.button->Object().ActiveSelf());
}

TEST(RucksackTest, ExplanationPanelAndTip) {
  BoardFixture f;
  f.board->ShowSlotValueExplainUI("long text");
  EXPECT_TRUE(f.explainPanel->ActiveSelf());
  EXPECT_EQ(f.explainText->text, "long text");
  f.board->HideSlotValueExplainUI();
  EXPECT_FALSE(f.explainPanel->ActiveSelf());

  f.tip->Object().SetActive(false);
  f.board->ShowTip("该格子无法升级");
  EXPECT_TRUE(f.tip->Object().ActiveSelf());
  EXPECT_TRUE(f.tip->hintPanel->ActiveSelf());
  EXPECT_EQ(f.tip->hintText->text, "该格子无法升级");
}

}  // namespace
}  // namespace BoardTest
