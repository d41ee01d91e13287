// The action prop bar on the real fight scene: where props go, what the save sees, the random
// loss of one, and a prop's tap, long press and slide-off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/BuffType.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/Fight/Prop/PropFixture.h"

namespace {

using Script::TurnPhase;
using Ids = std::vector<int>;

using ActionPropBar = PropFight;

// The slots exist as soon as the scene is built: the set-up's SetProp of a resumed run and the
// save's GetHavePropIds work before the bar was ever shown.
TEST_F(ActionPropBar, AddPropFillsTheFirstEmptySlotAndAFullBarGivesUpSlot0) {
  EXPECT_EQ(Held(), Ids(6, 0));
  bar()->SetProp(3, Record("AddBuff", {2}, 7));
  EXPECT_EQ(Held(), (Ids{0, 0, 0, 7, 0, 0}));

  bar()->SetProp(0, Record("AddBuff", {2}, 1));
  bar()->SetProp(2, Record("AddBuff", {2}, 2));
  bar()->AddProp(Record("AddBuff", {2}, 3));
  EXPECT_EQ(Held(), (Ids{1, 3, 2, 7, 0, 0}));
  bar()->AddProp(Record("AddBuff", {2}, 4));
  bar()->AddProp(Record("AddBuff", {2}, 5));
  EXPECT_EQ(Held(), (Ids{1, 3, 2, 7, 4, 5}));

  std::vector<Script::Prop::Prop*> before;
  for (int i = 0; i < 6; ++i) before.push_back(bar()->GetProp(i));
  Engine::Ref<Script::Prop::Prop> old(before[0]);
  bar()->AddProp(Record("ConcreteDice", {2}, 6));
  EXPECT_EQ(Held(), (Ids{6, 3, 2, 7, 4, 5}));
  EXPECT_FALSE(old) << "the prop of slot 0 is destroyed";
  for (int i = 1; i < 6; ++i) EXPECT_EQ(bar()->GetProp(i), before[static_cast<size_t>(i)]) << "slot " << i;
  EXPECT_EQ(bar()->GetProp(0)->Object().Parent(), &slot(0)->Object());
}

TEST_F(ActionPropBar, DestroyPropClearsOneOccupiedSlotAtRandom) {
  bar()->DestroyProp();
  EXPECT_EQ(Held(), Ids(6, 0)) << "an empty bar stays as it is";

  bar()->SetProp(4, Record("AddBuff", {2}, 9));
  bar()->DestroyProp();
  EXPECT_EQ(Held(), Ids(6, 0)) << "the only occupied slot is the one cleared";

  bar()->SetProp(0, Record("AddBuff", {2}, 1));
  bar()->SetProp(2, Record("AddBuff", {2}, 2));
  bar()->SetProp(5, Record("AddBuff", {2}, 3));
  game().Rand().PushInt(1);  // the second of the three occupied slots
  bar()->DestroyProp();
  EXPECT_EQ(Held(), (Ids{1, 0, 0, 0, 0, 3}));
}

// A used prop leaves its slot empty for everything that looks for one.
TEST_F(ActionPropBar, AUsedPropsSlotIsEmpty) {
  const std::string used = Put(0, "AddBuff", {2}, 4);
  bar()->SetProp(1, Record("AddBuff", {2}, 8));
  runner().Click(used);
  EXPECT_EQ(Held(), (Ids{0, 8, 0, 0, 0, 0}));
  EXPECT_FALSE(slot(0)->IsHaveProp());
  ASSERT_TRUE(RunTurn());

  bar()->AddProp(Record("AddBuff", {2}, 5));
  EXPECT_EQ(Held(), (Ids{5, 8, 0, 0, 0, 0}));
  runner().Click(PropPath(0));
  ASSERT_TRUE(RunTurn());
  bar()->DestroyProp();
  EXPECT_EQ(Held(), Ids(6, 0)) << "slot 1 was the only one left to clear";
}

// A position outside the bar, or a record of no known kind (the loader refuses those; one made
// in code can still reach the bar): nothing is placed and the bar stays as it was.
TEST_F(ActionPropBar, WhatItCannotPlaceIsIgnored) {
  LogCapture log;
  bar()->SetProp(6, Record("AddBuff", {2}, 4));
  bar()->SetProp(-1, Record("AddBuff", {2}, 4));
  EXPECT_EQ(log.Count("no slot"), 2u);
  bar()->AddProp(Record("Teleport", {}, 5));
  bar()->SetProp(1, Record("Teleport", {}, 5));
  EXPECT_EQ(log.Count("\"Teleport\" names no prop kind"), 2u);
  EXPECT_EQ(Held(), Ids(6, 0));
}

// A press of 0.6 s or more explains and uses nothing; a short tap uses; a press that slides off
// never uses, whatever its length.
TEST_F(ActionPropBar, ATapUsesALongPressExplainsASlideOffDoesNeither) {
  const std::string prop = Put(2, "AddBuff", {2}, 4);
  auto buff = [this] { return buffBar()->GetBuff(static_cast<int>(Script::Buff::BuffType::AddMoneyByMove)); };

  runner().Press(prop);
  runner().RunFor(0.55);
  EXPECT_FALSE(Explaining());
  runner().RunFor(0.1);
  EXPECT_TRUE(Explaining()) << "0.6 s held";
  EXPECT_EQ(ExplainText(), "AddBuff 4");
  runner().RunFor(1);
  EXPECT_TRUE(Explaining()) << "until the finger is lifted";
  runner().Release(prop);
  runner().Step();
  EXPECT_FALSE(Explaining());
  EXPECT_EQ(Held()[2], 4) << "the long press used nothing";
  EXPECT_EQ(buff(), nullptr);
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_EQ(Phase(), TurnPhase::PlayerInput);

  for (double held : {0.2, 0.8}) {
    runner().Press(prop);
    runner().RunFor(held);
    EXPECT_EQ(Explaining(), held > 0.6);
    runner().Release("MoveTableButton");  // the finger ends over the move button
    runner().Step();
    EXPECT_FALSE(Explaining());
    EXPECT_EQ(Held()[2], 4) << "slid off after " << held << " s";
    EXPECT_TRUE(MoveButtonShown()) << "and the move button took no click either";
  }
  EXPECT_EQ(buff(), nullptr);

  runner().Press(prop);
  runner().RunFor(0.2);
  runner().Release(prop);
  runner().Step();
  EXPECT_EQ(Held()[2], 0) << "a tap of 0.2 s uses the prop";
  EXPECT_NE(buff(), nullptr);
  EXPECT_EQ(Count(), 4) << "and its enemy's round came";
}

// What a kind's effect sees: the turn is an action and the controls are gone.
class Probe : public Script::Prop::Prop {
 public:
  std::function<void()> onEffect;
  void Effect(Script::PlayerAction action) override {
    onEffect();
    action.End();
    DestroySelf();
  }
};

TEST_F(ActionPropBar, TheControlsAreHiddenBeforeTheEffectBegins) {
  Engine::SceneObject* object = scene().Instantiate(*game().Assets().FindTemplate(Scenes::kPropTemplatePath));
  auto* probe = object->AddComponent<Probe>();
  probe->Init(42, player(), enemyBar(), rucksack(), buffBar(), "probe", nullptr);
  slot(1)->SetProp(probe);
  bool ran = false;
  probe->onEffect = [&] {
    ran = true;
    EXPECT_FALSE(MoveButtonShown());
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(Phase(), TurnPhase::Action);
  };
  EXPECT_EQ(Held()[1], 42);
  runner().Click("Canvas/ActionPropBar/ActionPropSlot1/ActionProp");
  EXPECT_TRUE(ran);
  EXPECT_EQ(Held()[1], 0);
  EXPECT_TRUE(MoveButtonShown()) << "the round gave the turn back at once";
}

// A kind that forgets to end its action: the tap's action is dropped, which says so, names it and
// starts the round all the same; the fight is not left stuck in its action.
class Forgetful : public Script::Prop::Prop {
 public:
  void Effect(Script::PlayerAction) override { DestroySelf(); }
};

TEST_F(ActionPropBar, APropThatForgetsItsActionStillGivesTheTurnBack) {
  LogCapture log;
  Engine::SceneObject* object = scene().Instantiate(*game().Assets().FindTemplate(Scenes::kPropTemplatePath));
  auto* prop = object->AddComponent<Forgetful>();
  prop->Init(42, player(), enemyBar(), rucksack(), buffBar(), "forgetful", nullptr);
  slot(1)->SetProp(prop);
  const int count = Count();
  runner().Click("Canvas/ActionPropBar/ActionPropSlot1/ActionProp");
  EXPECT_EQ(log.At(Engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Count("the action of a prop was dropped before it ended"), 1u);
  EXPECT_EQ(Count(), count - 1) << "its enemy's round came once";
  EXPECT_EQ(Phase(), TurnPhase::PlayerInput);
  EXPECT_TRUE(MoveButtonShown());
}

// The bar shown in a fight has six slots of the prop template's picture and a frame of each
// prop's grade; the props lie in the slots, inside the bar, inside the screen.
TEST_F(ActionPropBar, SixSlotsInARowOnTheScreen) {
  for (int i = 0; i < 6; ++i) bar()->SetProp(i, Record("AddBuff", {2}, i + 1, i % 3 + 1));
  runner().Step();
  Engine::SceneObject* barObject = Find("Canvas/ActionPropBar");
  float lastX = -1;
  for (int i = 0; i < 6; ++i) {
    Engine::SceneObject& s = slot(i)->Object();
    Engine::Vec3 p = s.WorldPosition();
    EXPECT_GT(p.x, lastX + s.size.x) << "slot " << i << " right of the one before, not overlapping";
    lastX = p.x;
    EXPECT_GE(p.x - s.size.x / 2, barObject->WorldPosition().x - barObject->size.x / 2);
    EXPECT_LE(p.x + s.size.x / 2, barObject->WorldPosition().x + barObject->size.x / 2);
    EXPECT_GE(p.x - s.size.x / 2, 0);
    EXPECT_LE(p.x + s.size.x / 2, 540);
    Engine::SceneObject& prop = bar()->GetProp(i)->Object();
    EXPECT_EQ(prop.WorldPosition().x, p.x);
    EXPECT_EQ(prop.GetComponent<Engine::Image>()->picture.Path(),
              "Art/Prop/frame_" + std::to_string(i % 3 + 1) + ".svg");
    EXPECT_EQ(prop.Find("Icon")->GetComponent<Engine::Image>()->picture.Path(), "Art/Prop/PlayerAttack.svg");
  }
}

}  // namespace
