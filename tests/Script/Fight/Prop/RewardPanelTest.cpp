// The level reward on the real fight scene: the entries show the props drawn by grade weight, a
// press takes one into the prop bar (replacing slot 0 on a full bar), and the fight goes on to the
// next level with the fighter to move first, once however many presses come.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/Reward.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Engine/Widgets.h"
#include "tests/Script/FightFixture.h"

namespace {

// World 2 of tests/data/Script/Fight/Levels: ten slimes on world 1's board, whose attack slots
// stand at ring positions 0, 4, 8 and 12; one prop a grade: 4 (grade 1), 7 (grade 2), 9 (grade 3).
class RewardPanel : public FightFixture {
 protected:
  RewardPanel() : FightFixture(Options{.recordOverlay = FightTestData("Script/Fight/Levels"), .world = 2}) {}

  Script::Prop::ActionPropBar* propBar() { return scene().FindComponent<Script::Prop::ActionPropBar>(); }
  std::string EntryPath(int i) { return "Canvas/ShowPropBar/Context/Reward" + std::to_string(i); }
  Script::Prop::Reward* Entry(int i) {
    Engine::SceneObject* o = Find(EntryPath(i));
    return o ? o->GetComponent<Script::Prop::Reward>() : nullptr;
  }

  // A kill by a move of 4 onto an attack slot, with the reward's draws of r scripted; steps until
  // the reward shows.
  void KillAndOpenReward(std::vector<float> draws) {
    player()->SetStatus(player()->Money(), 1000);
    PressMove(4);
    ASSERT_TRUE(runner().RunUntil([this] { return enemyBar()->IsEnemyDie(); }, 10));
    for (float r : draws) game().Rand().PushFloat(r);
    ASSERT_TRUE(RunUntilReward());
  }
};

TEST_F(RewardPanel, EntriesShowTheDrawnPropsAndAPressTakesOne) {
  ASSERT_NO_FATAL_FAILURE(KillAndOpenReward({0.1f, 0.7f, 0.95f}));
  const std::vector<int> ids{4, 7, 9};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    ASSERT_NE(Entry(i), nullptr);
    const auto& record = Entry(i)->GetPropData();
    EXPECT_EQ(record->id, ids[i]);
    EXPECT_EQ(Find(EntryPath(i) + "/PropExplain")->GetComponent<Engine::TextLabel>()->text, record->explain);
    EXPECT_EQ(Find(EntryPath(i) + "/PropImage")->GetComponent<Engine::Image>()->picture.Path(), record->sprite.Path());
    for (int badge = 1; badge <= 3; ++badge)
      EXPECT_EQ(Find(EntryPath(i) + "/Grade" + std::to_string(badge))->ActiveSelf(), badge == i + 1) << badge;
  }
  runner().Press(EntryPath(1));  // a press is enough, no release
  runner().Step();
  EXPECT_EQ(propBar()->GetHavePropIds(), (std::vector<int>{7, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(Find("ShowPropBar")->ActiveSelf());
  EXPECT_EQ(levelMgr()->NowLevel(), 1);
  EXPECT_TRUE(MoveButtonShown()) << "the fighter moves first against the new enemy";
  EXPECT_EQ(enemy()->enemyStatusBar->attackTimer->NowTime(), 5) << "no enemy round was started";
  EXPECT_EQ(Find("Canvas/ShowPropBar/Context")->ChildCount(), 0u);
}

// On the keyboard: 1 to 3 take the entries (each shows its key), or the arrows and Enter.
TEST_F(RewardPanel, KeysTakeAnEntryByItsNumberOrByTheArrows) {
  ASSERT_NO_FATAL_FAILURE(KillAndOpenReward({0.1f, 0.7f, 0.95f}));
  runner().Step();  // the caps go on the entries as they are laid out
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Find(EntryPath(i) + "/KeyCap/KeyText")->GetComponent<Engine::TextLabel>()->text, std::to_string(i + 1));
  runner().PressKey(Engine::Key::Digit3);
  EXPECT_EQ(propBar()->GetHavePropIds(), (std::vector<int>{9, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(Find("ShowPropBar")->ActiveSelf());
  EXPECT_EQ(levelMgr()->NowLevel(), 1);

  ASSERT_NO_FATAL_FAILURE(KillAndOpenReward({0.1f, 0.7f, 0.95f}));
  for (Engine::Key key : {Engine::Key::Down, Engine::Key::Down, Engine::Key::Enter}) runner().PressKey(key);
  EXPECT_EQ(propBar()->GetHavePropIds(), (std::vector<int>{9, 7, 0, 0, 0, 0})) << "the second entry";
  EXPECT_EQ(levelMgr()->NowLevel(), 2);
}

// Draws are independent: the same prop may fill every entry.
TEST_F(RewardPanel, TheSamePropMayBeOfferedThreeTimes) {
  ASSERT_NO_FATAL_FAILURE(KillAndOpenReward({0.1f, 0.2f, 0.3f}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Entry(i)->GetPropData()->id, 4) << i;
}

// On a full bar the chosen prop replaces the one in slot 0.
TEST_F(RewardPanel, OnAFullBarTheChoiceReplacesSlotZero) {
  auto records = Script::DAO::Dao(game().Assets()).GetPropDataList();
  ASSERT_EQ(records.size(), 3u);
  for (int i = 0; i < 6; ++i) propBar()->AddProp(records[static_cast<size_t>(i % 2)]);
  const std::vector<int> before = propBar()->GetHavePropIds();
  ASSERT_EQ(std::count(before.begin(), before.end(), 0), 0);
  ASSERT_NO_FATAL_FAILURE(KillAndOpenReward({0.95f, 0.95f, 0.95f}));
  TakeReward(2);
  std::vector<int> expected = before;
  expected[0] = 9;
  EXPECT_EQ(propBar()->GetHavePropIds(), expected);
}

// Presses on two entries in the same frame take one reward: one prop, one level further.
TEST_F(RewardPanel, TwoPressesAtOnceTakeOneReward) {
  ASSERT_NO_FATAL_FAILURE(KillAndOpenReward({0.1f, 0.7f, 0.95f}));
  runner().Press(EntryPath(0));
  runner().Press(EntryPath(2));
  runner().Step();
  EXPECT_EQ(levelMgr()->NowLevel(), 1);
  EXPECT_EQ(propBar()->GetHavePropIds(), (std::vector<int>{4, 0, 0, 0, 0, 0}));
  EXPECT_EQ(store().GetInt(Script::KeepFileMgr::NowLevel), 1);
}

}  // namespace
