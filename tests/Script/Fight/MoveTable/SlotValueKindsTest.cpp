#include <gtest/gtest.h>

#include "Assets/Script/Fight/MoveTable/GameEvents/GameEvent.h"
#include "tests/Script/Fight/MoveTable/BoardFixture.h"

namespace BoardTest {
namespace {

// What a landing changed, read after the board and the turn have come to rest.
struct Outcome {
  int money;
  int attribute;
  int enemyAttack;
  int enemyHp;
  int timer;
  int position;
};

struct KindCase {
  const char* name;
  Recipe record;
  int money = 10;
  int attribute = 5;
  std::function<void(BoardFixture&)> before = {};  // scripted draws, a damaged enemy, ...
  Outcome expected{};
};

// Lands on ring position 1 from 0 with an enemy of attack 10, health 16 and a count of 5. Every
// other slot is a filler that gives nothing but still ends the turn (the count drops by one).
Outcome Land(const KindCase& c) {
  BoardFixture f;
  f.Fill({Filler(), c.record.Make(), Filler(), Filler(), Filler()});
  f.Fight(10);
  f.player->SetStatus(c.money, c.attribute);
  f.t.runner.Step();  // the enemy's health bar starts full
  if (c.before) c.before(f);
  f.board->MoveTurnTable(1);
  f.RunMove();
  EXPECT_TRUE(f.t.runner.RunUntil([&] { return !f.board->animating && !f.player->animating; }, 20));
  auto* s = f.Status();
  return {f.player->Money(), f.player->Attribute(), s->attack, s->blood->currentHp, f.Timer(), f.board->NowPosition()};
}

TEST(SlotValueKindsTest, EachKindActsOnLanding) {
  const KindCase cases[] = {
      {"Add gives its attribute", Recipe{"Add", 1, 3}, 10, 5, {}, {10, 7, 10, 16, 4, 1}},
      {"AddEnemyAttack 0.25 of 10 is 2 more, one round later",
       Recipe{"AddEnemyAttack", 12, 1, {0.25f}},
       10,
       5,
       {},
       {10, 5, 12, 16, 5, 1}},
      {"AddEnemyAttackTime 1.9 adds one round",
       Recipe{"AddEnemyAttackTime", 5, 3, {1.9f, 2.5f, 3.0f}, {5, 9}},
       10,
       5,
       {},
       {10, 5, 10, 16, 5, 1}},
      {"AddEnemyHp heals half of 16 and adds two rounds",
       Recipe{"AddEnemyHp", 13, 1, {0.5f}},
       10,
       5,
       [](BoardFixture& f) { f.Status()->blood->ChangeHealth(-11); },
       {10, 5, 10, 13, 6, 1}},
      {"AddEnemyHp 0.3 of 16 heals 4 (4.8 truncated)",
       Recipe{"AddEnemyHp", 13, 1, {0.3f}},
       10,
       5,
       [](BoardFixture& f) { f.Status()->blood->ChangeHealth(-11); },
       {10, 5, 10, 9, 6, 1}},
      {"AddEnemyHp never heals past the maximum",
       Recipe{"AddEnemyHp", 13, 1, {0.5f}},
       10,
       5,
       [](BoardFixture& f) { f.Status()->blood->ChangeHealth(-2); },
       {10, 5, 10, 16, 6, 1}},
      {"AddMoney 1.5 of attribute 5 is 7", Recipe{"AddMoney", 3, 1, {1.5f}}, 10, 5, {}, {17, 5, 10, 16, 4, 1}},
      {"Multiplication 1.5 of 7 is 10",
       Recipe{"Multiplication", 4, 2, {1.5f, 2.0f}, {10}},
       10,
       7,
       {},
       {10, 10, 10, 16, 4, 1}},
      {"Multiplication 1.1 of 5 changes nothing, the round still starts",
       Recipe{"Multiplication", 4, 2, {1.1f, 2.0f}, {10}},
       10,
       5,
       {},
       {10, 5, 10, 16, 4, 1}},
      // The walk out, the hit of 5 on 16 health (5 money), the walk back, then the round.
      {"Attack makes the fighter hit", Recipe{"Attack", 2, 4}, 10, 5, {}, {15, 5, 10, 11, 4, 1}},
      {"Move 3 lands on 4", Recipe{"Move", 6, 2, {3.0f}}, 10, 5, {}, {10, 5, 10, 16, 4, 4}},
      {"Move -1 lands back on 0", Recipe{"Move", 7, 2, {-1.9f}}, 10, 5, {}, {10, 5, 10, 16, 4, 0}},
      {"RandomMove forward 6",
       Recipe{"RandomMove", 8, 1},
       10,
       5,
       [](BoardFixture& f) {
         f.t.game.Rand().PushInt(1);
         f.t.game.Rand().PushInt(6);
       },
       {10, 5, 10, 16, 4, 7}},
      {"RandomMove backward 2",
       Recipe{"RandomMove", 8, 1},
       10,
       5,
       [](BoardFixture& f) {
         f.t.game.Rand().PushInt(0);
         f.t.game.Rand().PushInt(2);
       },
       {10, 5, 10, 16, 4, 15}},
      {"Transmit 3",
       Recipe{"Transmit", 9, 1},
       10,
       5,
       [](BoardFixture& f) { f.t.game.Rand().PushInt(3); },
       {10, 5, 10, 16, 4, 4}},
      // 0 stays and draws again at once.
      {"Transmit 0 then 2",
       Recipe{"Transmit", 9, 1},
       10,
       5,
       [](BoardFixture& f) {
         f.t.game.Rand().PushInt(0);
         f.t.game.Rand().PushInt(2);
       },
       {10, 5, 10, 16, 4, 3}},
      {"Shop opens and waits", Recipe{"Shop", 10, 1}, 10, 5, {}, {10, 5, 10, 16, 5, 1}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o = Land(c);
    const Outcome& e = c.expected;
    EXPECT_EQ(o.money, e.money);
    EXPECT_EQ(o.attribute, e.attribute);
    EXPECT_EQ(o.enemyAttack, e.enemyAttack);
    EXPECT_EQ(o.enemyHp, e.enemyHp);
    EXPECT_EQ(o.timer, e.timer);
    EXPECT_EQ(o.position, e.position);
  }
}

TEST(SlotValueKindsTest, AddPlaysTheUpgradeAndMultiplicationOnlyWhenItRaises) {
  struct Case {
    Recipe record;
    int attribute;
    size_t videos;
  };
  const Case cases[] = {
      {Recipe{"Add", 1, 3}, 5, 1},
      {Recipe{"Multiplication", 4, 2, {1.5f, 2.0f}, {10}}, 7, 1},
      {Recipe{"Multiplication", 4, 2, {1.1f, 2.0f}, {10}}, 5, 0},
  };
  for (const Case& c : cases) {
    BoardFixture f;
    f.Fill({Filler(), c.record.Make()});
    f.Fight(10);
    f.player->SetStatus(10, c.attribute);
    f.board->MoveTurnTable(1);
    f.RunMove();
    EXPECT_EQ(f.Sounds(FighterUpgradeSound), c.videos) << c.record.kind << " on " << c.attribute;
  }
}

TEST(SlotValueKindsTest, AddEnemyAttackTimeRoundIsTakenOffByTheFollowingRound) {
  // 1.9 truncates to one round: the count goes 5, 6 and back to 5 in the same turn.
  BoardFixture f;
  f.Fill({Filler(), MakeRecord("AddEnemyAttackTime", 5, 3, {1.9f, 2.5f, 3.0f}, {5, 9})});
  f.Fight(10);
  f.board->MoveTurnTable(1);
  f.RunMove();
  EXPECT_EQ(f.Timer(), 5);
  // Upgraded to level 2 it reads 3.0.
  f.board->GetNowSlotValue()->Upgrade(2);
  f.PlaceMarker(0);
  int before = f.Timer();
  f.board->MoveTurnTable(1);
  f.RunMove();
  EXPECT_EQ(f.Timer(), before + 3 - 1);
}

TEST(SlotValueKindsTest, DelayingKindsAddTheirRoundsBeforeTheEnemysRound) {
  // The enemy is one round from its attack: the rounds the slot adds come first, so the round
  // that follows only counts down and the enemy does not attack.
  struct Case {
    Recipe record;
    int timer;
  };
  const Case cases[] = {
      {Recipe{"AddEnemyAttack", 12, 1, {0.25f}}, 1},
      {Recipe{"AddEnemyAttackTime", 5, 3, {1.9f, 2.5f, 3.0f}, {5, 9}}, 1},
      {Recipe{"AddEnemyHp", 13, 1, {0.5f}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.kind);
    BoardFixture f;
    f.Fill({Filler(), c.record.Make()});
    f.Fight(10);
    f.player->SetStatus(10, 50);
    f.t.runner.Step();
    f.Status()->attackTimer->AddTime(1 - f.Timer());
    ASSERT_EQ(f.Timer(), 1);
    f.board->MoveTurnTable(1);
    f.RunMove();
    f.t.runner.RunFor(3);
    EXPECT_EQ(f.Timer(), c.timer);
    EXPECT_EQ(f.player->Attribute(), 50) << "the enemy attacked";
    EXPECT_TRUE(f.button->Object().ActiveSelf());
  }
}

// A board event kind for the test: counts its uses.
class CountingEvent : public Script::MoveTable::GameEvents::GameEvent {
 public:
  int* uses;
  explicit CountingEvent(int* u) : uses(u) {}
  void Effect() override { ++*uses; }
};

TEST(SlotValueKindsTest, RandomGameEventAppliesAnEventAndExplainsItWhenTheTurnReturns) {
  BoardFixture f;
  auto values = f.Fill({MakeRecord("RandomGameEvent", 11, 1), Filler()});
  f.Fight(10);
  int uses = 0;
  auto record = std::make_shared<Data::GameEventData>();
  record->explain = "敌人变强了";
  auto event = std::make_unique<CountingEvent>(&uses);
  event->Init(record, f.events);
  f.events->GameEventList.clear();
  f.events->GameEventList.push_back(std::move(event));

  // Never stopped on: no panel.
  values[0]->ShowUI();
  EXPECT_FALSE(f.eventUI->Object().ActiveSelf());

  f.board->MoveTurnTable(0);
  f.RunMove();
  EXPECT_EQ(uses, 1);
  EXPECT_EQ(f.Timer(), 4);  // the enemy's round followed
  // The turn came back with the marker on it: its panel explains the event.
  EXPECT_TRUE(f.eventUI->Object().ActiveSelf());
  EXPECT_EQ(f.eventUI->explainText->text, "敌人变强了");

  // The move button hides it again.
  f.t.game.Rand().PushInt(1);
  f.t.runner.Click("MoveTableButton");
  EXPECT_FALSE(f.eventUI->Object().ActiveSelf());
}

TEST(SlotValueKindsTest, RandomGameEventWithoutEventsStillEndsTheTurn) {
  BoardFixture f;
  auto values = f.Fill({MakeRecord("RandomGameEvent", 11, 1)});
  f.Fight(10);
  f.events->GameEventList.clear();
  f.board->MoveTurnTable(0);
  f.RunMove();
  EXPECT_EQ(f.Timer(), 4);
  EXPECT_FALSE(f.eventUI->Object().ActiveSelf());
}

TEST(SlotValueKindsTest, ShopShowsItsPanelAndItsClosingStartsTheRound) {
  BoardFixture f;
  f.Fill({Filler(), MakeRecord("Shop", 10, 1)});
  f.Fight(10);
  f.board->MoveTurnTable(1);
  f.RunMove();
  EXPECT_TRUE(f.shop->Object().ActiveSelf());
  EXPECT_TRUE(f.shop->closeButton->Object().ActiveSelf());
  EXPECT_EQ(f.Timer(), 5);
  EXPECT_FALSE(f.button->Object().ActiveSelf());
  f.t.runner.Click("CloseButton");
  EXPECT_FALSE(f.shop->Object().ActiveSelf());
  EXPECT_EQ(f.Timer(), 4);
  EXPECT_TRUE(f.button->Object().ActiveSelf());
}

TEST(SlotValueKindsTest, MoveIsDrawnSmaller) {
  BoardFixture f;
  auto values = f.Fill({MakeRecord("Move", 6, 2, {3.0f}), MakeRecord("Add", 1, 2)});
  f.t.runner.Step();
  EXPECT_EQ(values[0]->Object().localScale, (Engine::Vec3{0.7f, 0.7f, 0}));
  EXPECT_EQ(values[1]->Object().localScale, (Engine::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace BoardTest
