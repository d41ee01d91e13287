// Board events: every kind as the player meets it, by a move onto a random-event slot with the
// draws scripted; the draw among the records; a board with no event record at all.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Assets/Script/Fight/Buff/Buff.h"
#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/MoveTable/GameEventUI.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/FightFixture.h"

namespace {

using Script::TurnPhase;
using Script::MoveTable::GameEvents::GameEventBar;

std::string Overlay(const char* name) {
  return FightTestData(std::string("Script/Fight/MoveTable/GameEvents/") + name);
}

// The records of the Kinds overlay, in load order (the index the bar's draw answers).
enum Event {
  BuffTimeTwo,       // AddBuffTime 2.9
  BuffTimeMinusOne,  // AddBuffTime -1
  EnemyAttackFifth,  // AddEnemyAttack 0.2
  MoneyByAttribute,  // AddMoneyByAttribute 1.5
  MoneyHalf,         // AddMoneyByMultiplication 0.5
  MoneyTwice,        // AddMoneyByMultiplication 2
  AttributeHalf,     // AddPlayerAttribute 0.5
  AttributeAll,      // AddPlayerAttribute -1
  LoseProp,          // DestroyActionProp
  GetProp,           // RandomGetActionProp
  RecoverHalf,       // RecoverEnemyHp 0.5
  ReduceHalf,        // ReduceEnemyHp 0.5
  ReduceAll,         // ReduceEnemyHp 1
  ReducePlayerHurt,  // ReducePlayerHurt
};

// What the events act on, as the fight stands before the move.
struct Fight {
  Script::Player* player = nullptr;
  Script::Buff::BuffBar* buffs = nullptr;
  Script::Prop::ActionPropBar* props = nullptr;
  Script::EnemyStatusBar* status = nullptr;
  Blood* blood = nullptr;
  std::vector<std::shared_ptr<const Data::PropData>> propRecords;

  // Shipped prop records: ids 1-5 grade 1, 6-9 grade 2, 10-13 grade 3.
  std::shared_ptr<const Data::PropData> Prop(int id) const {
    for (auto& r : propRecords)
      if (r->id == id) return r;
    ADD_FAILURE() << "no prop record " << id;
    return nullptr;
  }
  int BuffCount() const {
    int n = 0;
    for (auto* child : buffs->Object().Children())
      if (child->GetComponent<Script::Buff::Buff>()) ++n;
    return n;
  }
};

// World 1 with a random-event slot one step from the start (then a fighter of 10 money and 5
// attribute, an enemy of 16 health, attack 6 and a count of 5), and the event records above.
class BoardEvents : public FightFixture {
 protected:
  BoardEvents() : BoardEvents(Options{.recordOverlay = Overlay("Kinds")}) {}
  explicit BoardEvents(Options options) : FightFixture(std::move(options)) {}

  GameEventBar* events() { return scene().FindComponent<GameEventBar>(); }
  Script::MoveTable::GameEventUI* eventUI() { return scene().FindComponent<Script::MoveTable::GameEventUI>(); }
  bool EventPanelShown() { return Find("Canvas/GameEventUI")->ActiveSelf(); }
  std::string EventPanelText() { return eventUI()->explainText->text; }

  Fight Now() {
    Fight f;
    f.player = player();
    f.buffs = buffBar();
    f.props = scene().FindComponent<Script::Prop::ActionPropBar>();
    f.status = enemy() ? enemy()->enemyStatusBar.Get() : nullptr;
    f.blood = f.status ? f.status->blood.Get() : nullptr;
    f.propRecords = Script::DAO::Dao(game().Assets()).GetPropDataList();
    return f;
  }

  // The player's move onto the event slot, the bar's draw answering `event` and the event's own
  // draws answering `draws`. Counts the turn's phases from here on.
  void LandOnEvent(int event, const std::vector<int>& draws = {}) {
    enemyBar()->onPhaseChanged.Add(enemyBar(), [this](TurnPhase, TurnPhase to) {
      actions += to == TurnPhase::Action;
      rounds += to == TurnPhase::EnemyRound;
    });
    PressMove(1);
    game().Rand().PushInt(event);
    for (int d : draws) game().Rand().PushInt(d);
  }

  int actions = 0;
  int rounds = 0;
};

struct Case {
  const char* name;
  Event event;
  std::vector<int> draws;  // the event's own draws, after the bar's
  std::function<void(Fight&)> before;
  std::function<void(Fight&)> after;  // once the turn is back with the player
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<int> Ids(std::initializer_list<int> ids) { return ids; }

std::vector<Case> Cases() {
  return {
      {"AddBuffTimeLengthensEveryHeldBuff",
       BuffTimeTwo,
       {},
       [](Fight& f) {
         f.buffs->AddBuff(3);
         f.buffs->UpdateBuff();
         f.buffs->AddBuff(5);  // counts 2 and 3
       },
       [](Fight& f) {
         // 2.9 truncated: two rounds more each, then this turn's count-down.
         EXPECT_EQ(f.buffs->GetBuff(3)->NowTime(), 3);
         EXPECT_EQ(f.buffs->GetBuff(5)->NowTime(), 4);
       }},
      {"AddBuffTimeBelowOneChangesNothing",
       BuffTimeMinusOne,
       {},
       [](Fight& f) { f.buffs->AddBuff(5); },
       [](Fight& f) { EXPECT_EQ(f.buffs->GetBuff(5)->NowTime(), 2); }},
      {"AddEnemyAttackRaisesItByATruncatedShare",
       EnemyAttackFifth,
       {},
       [](Fight& f) { f.status->SetAttack(24); },
       [](Fight& f) { EXPECT_EQ(f.status->attack, 28); }},
      {"AddMoneyByAttributePaysAShareOfTheAttribute",
       MoneyByAttribute,
       {},
       nullptr,
       [](Fight& f) {
         EXPECT_EQ(f.player->Money(), 17);  // 10 + trunc(1.5 x 5)
         EXPECT_EQ(f.player->Attribute(), 5);
       }},
      {"AddMoneyByMultiplicationPaysAShareOfTheMoney",
       MoneyHalf,
       {},
       [](Fight& f) { f.player->SetStatus(45, 5); },
       [](Fight& f) { EXPECT_EQ(f.player->Money(), 67); }},
      {"AddMoneyByMultiplicationOfNoMoneyPaysNothing",
       MoneyHalf,
       {},
       [](Fight& f) { f.player->SetStatus(0, 5); },
       [](Fight& f) { EXPECT_EQ(f.player->Money(), 0); }},
      // Twice 1.5e9 is past the int range: the payment and the sum stop at its top, not wrap to 0.
      {"AddMoneyByMultiplicationSaturatesPastTheIntRange",
       MoneyTwice,
       {},
       [](Fight& f) { f.player->SetStatus(1500000000, 5); },
       [](Fight& f) { EXPECT_EQ(f.player->Money(), INT_MAX); }},
      {"AddPlayerAttributeRaisesItByATruncatedShare",
       AttributeHalf,
       {},
       [](Fight& f) { f.player->SetStatus(10, 9); },
       [](Fight& f) {
         EXPECT_EQ(f.player->Attribute(), 13);
         EXPECT_EQ(f.player->Money(), 10);
       }},
      {"DestroyActionPropOnAnEmptyBarDoesNothing",
       LoseProp,
       {},
       nullptr,
       [](Fight& f) {
         EXPECT_EQ(f.props->GetHavePropIds(), Ids({0, 0, 0, 0, 0, 0}));
       }},
      {"DestroyActionPropTakesTheOnlyProp",
       LoseProp,
       {},
       [](Fight& f) { f.props->SetProp(3, f.Prop(7)); },
       [](Fight& f) {
         EXPECT_EQ(f.props->GetHavePropIds(), Ids({0, 0, 0, 0, 0, 0}));
       }},
      {"DestroyActionPropTakesTheOccupiedSlotDrawn",
       LoseProp,
       {1},
       [](Fight& f) {
         f.props->SetProp(0, f.Prop(1));
         f.props->SetProp(2, f.Prop(6));
         f.props->SetProp(4, f.Prop(10));
       },
       [](Fight& f) {
         EXPECT_EQ(f.props->GetHavePropIds(), Ids({1, 0, 0, 0, 10, 0}));
       }},
      // The grade is drawn first (index 2: grade 3), then the record within it.
      {"RandomGetActionPropFillsTheFirstEmptySlot",
       GetProp,
       {2, 1},
       [](Fight& f) { f.props->SetProp(0, f.Prop(1)); },
       [](Fight& f) {
         EXPECT_EQ(f.props->GetHavePropIds(), Ids({1, 11, 0, 0, 0, 0}));
       }},
      {"RandomGetActionPropOnAFullBarReplacesSlot0",
       GetProp,
       {2, 3},
       [](Fight& f) {
         for (int i = 0; i < 6; ++i) f.props->SetProp(i, f.Prop(i + 1));
       },
       [](Fight& f) {
         EXPECT_EQ(f.props->GetHavePropIds(), Ids({13, 2, 3, 4, 5, 6}));
       }},
      {"RecoverEnemyHpHealsByAShareOfTheMaximum",
       RecoverHalf,
       {},
       [](Fight& f) { f.blood->Init(16, 4); },
       [](Fight& f) { EXPECT_EQ(f.blood->currentHp, 12); }},
      {"RecoverEnemyHpNeverHealsPastTheMaximum",
       RecoverHalf,
       {},
       [](Fight& f) { f.blood->Init(16, 12); },
       [](Fight& f) { EXPECT_EQ(f.blood->currentHp, 16); }},
      {"RecoverEnemyHpAtFullHealthChangesNothing",
       RecoverHalf,
       {},
       nullptr,
       [](Fight& f) {
         EXPECT_EQ(f.blood->currentHp, 16);
         EXPECT_EQ(f.blood->maxHp, 16);
       }},
      {"ReduceEnemyHpDealsAShareOfTheCurrentHealthAndPaysNothing",
       ReduceHalf,
       {},
       [](Fight& f) { f.blood->Init(16, 9); },
       [](Fight& f) {
         EXPECT_EQ(f.blood->currentHp, 5);
         EXPECT_EQ(f.player->Money(), 10);
       }},
      {"ReducePlayerHurtGivesThatBuff",
       ReducePlayerHurt,
       {},
       nullptr,
       [](Fight& f) {
         ASSERT_NE(f.buffs->GetBuff(5), nullptr);
         EXPECT_EQ(f.buffs->GetBuff(5)->NowTime(), 2);  // 2 + 1, then this turn's count-down
         EXPECT_FLOAT_EQ(f.buffs->GetBuff(5)->parameter, 0.5f);
       }},
      {"ReducePlayerHurtRenewsAHeldOne",
       ReducePlayerHurt,
       {},
       [](Fight& f) {
         f.buffs->AddBuff(5);
         f.buffs->UpdateBuff();
         f.buffs->UpdateBuff();  // one round left
       },
       [](Fight& f) {
         ASSERT_NE(f.buffs->GetBuff(5), nullptr);
         EXPECT_EQ(f.buffs->GetBuff(5)->NowTime(), 2);
         EXPECT_EQ(f.BuffCount(), 1);
       }},
  };
}

class EventKinds : public BoardEvents, public ::testing::WithParamInterface<Case> {};

// Each event is applied once, the slot then starts one enemy's round, and when the turn is back
// the event panel explains the event drawn.
TEST_P(EventKinds, AppliesItsEffectAndPassesTheTurn) {
  const Case& c = GetParam();
  LogCapture log;
  Fight f = Now();
  ASSERT_NE(f.status, nullptr);
  if (c.before) c.before(f);
  LandOnEvent(c.event, c.draws);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(rucksack()->NowPosition(), 1);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(rounds, 1);
  EXPECT_EQ(f.status->attackTimer->NowTime(), 4);
  EXPECT_EQ(log.Count("refused"), 0u);
  ASSERT_TRUE(EventPanelShown());
  EXPECT_EQ(EventPanelText(), events()->GameEventList[c.event]->Data->explain);
  c.after(f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EventKinds, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A loss of the whole attribute loses the fight there; the slot's round still runs once.
TEST_F(BoardEvents, AttributeLostToZeroLosesTheFight) {
  LandOnEvent(AttributeAll);
  ASSERT_TRUE(runner().RunUntil([this] { return Find("LosePanel")->ActiveSelf(); }, 5));
  EXPECT_EQ(player()->Attribute(), 0);
  EXPECT_EQ(enemy()->enemyStatusBar->attackTimer->NowTime(), 4);
  EXPECT_EQ(rounds, 1);
}

// Damage of the whole health kills the enemy through the hit's path: the reward follows, and the
// player is paid nothing for it.
TEST_F(BoardEvents, ReduceEnemyHpOfTheWholeHealthKillsWithoutPay) {
  LogCapture log;
  LandOnEvent(ReduceAll);
  ASSERT_TRUE(RunUntilReward());
  EXPECT_EQ(enemy(), nullptr);
  EXPECT_EQ(player()->Money(), 10);
  EXPECT_EQ(rounds, 1);
  EXPECT_EQ(log.Count("refused"), 0u);
}

class BoardEventsWithEquipment : public BoardEvents {
 protected:
  BoardEventsWithEquipment()
      : BoardEvents(Options{.recordOverlay = Overlay("Kinds"),
                            .equipmentLevels = {{Script::Equip::EquipmentType::ReduceEnemyAttack, 5}}}) {}
};

// As on every hit, the equipment that weakens the enemy takes its share of the attack first.
TEST_F(BoardEventsWithEquipment, ReduceEnemyHpLowersTheAttackAsAHitDoes) {
  enemy()->enemyStatusBar->SetAttack(25);
  enemy()->enemyStatusBar->blood->Init(16, 9);
  LandOnEvent(ReduceHalf);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(enemy()->enemyStatusBar->attack, 23);
  EXPECT_EQ(enemy()->enemyStatusBar->blood->currentHp, 5);
  EXPECT_EQ(player()->Money(), 10);
}

// The panel's close button hides it and leaves the turn with the player.
TEST_F(BoardEvents, ThePanelClosesByItsButton) {
  LandOnEvent(MoneyByAttribute);
  ASSERT_TRUE(RunTurn());
  ASSERT_TRUE(EventPanelShown());
  runner().Click("Canvas/GameEventUI/Close");
  EXPECT_FALSE(EventPanelShown());
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_EQ(enemyBar()->Phase(), TurnPhase::PlayerInput);
  EXPECT_EQ(player()->Money(), 17);
  EXPECT_EQ(enemy()->enemyStatusBar->attackTimer->NowTime(), 4);
}

// Tallies which records and kinds `draws` draws of the bar come up with.
struct Tally {
  std::map<int, int> byId;
  std::map<std::string, int> byKind;
};
Tally Draw(GameEventBar& bar, int draws) {
  Tally t;
  for (int i = 0; i < draws; ++i) {
    auto* event = bar.Effect();
    if (!event) {
      ADD_FAILURE() << "no event drawn";
      return t;
    }
    ++t.byId[event->Data->id];
    ++t.byKind[event->Data->script];
  }
  return t;
}

// The shipped records, one of each kind: each kind comes up one time in ten.
TEST_F(FightFixture, EachOfTheTenShippedKindsIsDrawnOneTimeInTen) {
  auto* bar = scene().FindComponent<GameEventBar>();
  ASSERT_EQ(bar->GameEventList.size(), 10u);
  Tally t = Draw(*bar, 10000);
  ASSERT_EQ(t.byKind.size(), 10u);
  for (auto& [kind, n] : t.byKind) {
    EXPECT_GT(n, 850) << kind;
    EXPECT_LT(n, 1150) << kind;
  }
}

class TwiceListed : public BoardEvents {
 protected:
  TwiceListed() : BoardEvents(Options{.recordOverlay = Overlay("Twice")}) {}
};

// Every record has the same chance: a kind with two records comes up twice as often.
TEST_F(TwiceListed, AKindListedTwiceIsDrawnTwiceAsOften) {
  ASSERT_EQ(events()->GameEventList.size(), 3u);
  Tally t = Draw(*events(), 9000);
  for (int id : {1, 2, 3}) {
    EXPECT_GT(t.byId[id], 2750) << "record " << id;
    EXPECT_LT(t.byId[id], 3250) << "record " << id;
  }
  EXPECT_GT(t.byKind["AddBuffTime"], 5700);
  EXPECT_LT(t.byKind["AddBuffTime"], 6300);

  // The draw spans every record, the last one included.
  game().Rand().PushInt(2);
  EXPECT_EQ(events()->Effect()->Data->id, 3);
}

class NoEvents : public BoardEvents {
 protected:
  NoEvents() : BoardEvents(Options{.recordOverlay = Overlay("Empty")}) {}
};

// With no event record the slot draws nothing, says so in the log, and still passes the turn.
TEST_F(NoEvents, TheSlotStillPassesTheTurn) {
  LogCapture log;
  EXPECT_TRUE(events()->GameEventList.empty());
  PressMove(1);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(rucksack()->NowPosition(), 1);
  EXPECT_EQ(enemy()->enemyStatusBar->attackTimer->NowTime(), 4);
  EXPECT_FALSE(EventPanelShown());
  EXPECT_EQ(player()->Money(), 10);
  bool noted = false;
  for (auto& line : log.At(Engine::LogLevel::Info))
    noted |= line.find("GameEventBar: no board event") != std::string::npos;
  EXPECT_TRUE(noted);
  for (auto level : {Engine::LogLevel::Warning, Engine::LogLevel::Error})
    for (auto& line : log.At(level))
      EXPECT_EQ(line.find("GameEventBar"), std::string::npos) << "a note, not a " << line;
}

TEST(GameEventBarKinds, EveryDescribedKindHasAMakerAndEveryMakerAKind) { EXPECT_EQ(GameEventBar::KindsMismatch(), ""); }

}  // namespace
