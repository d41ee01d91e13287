// The fight scene end to end on the headless backend: the first turn of a fresh run, from the tap
// on the move button to the button's return, and the scene's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Assets/Script/Fight/Buff/Buff.h"
#include "Assets/Script/Fight/Buff/BuffType.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"
#include "Assets/Script/Fight/MoveTable/RucksackSlot.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Engine/Media.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/FightFixture.h"

namespace {

// World 1 with the board turned so that the attack slot lies three steps from the start
// (ring: AddMoney, Add, Move, Attack, ...) and a first enemy of health 16 and attack 6.
class TypicalTurn : public FightFixture {
 protected:
  TypicalTurn() : FightFixture(Options{.recordOverlay = FightTestData("Script/Fight/TypicalTurn")}) {}
};

std::vector<uint64_t> FramesOf(const Engine::HeadlessMedia& media, const std::string& path) {
  std::vector<uint64_t> frames;
  for (auto& played : media.sounds)
    if (played.path == path) frames.push_back(played.frame);
  return frames;
}

TEST_F(TypicalTurn, FromTheMoveButtonToItsReturn) {
  // The fight as the set-up leaves it.
  ASSERT_NE(player(), nullptr);
  ASSERT_NE(enemy(), nullptr);
  EXPECT_EQ(player()->Money(), 10);
  EXPECT_EQ(player()->Attribute(), 5);
  Blood* blood = enemy()->enemyStatusBar->blood.Get();
  Script::AttackTimer* timer = enemy()->enemyStatusBar->attackTimer.Get();
  ASSERT_NE(blood, nullptr);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(blood->currentHp, 16);
  EXPECT_EQ(enemy()->enemyStatusBar->attack, 6);
  EXPECT_EQ(timer->NowTime(), 5);
  EXPECT_EQ(rucksack()->NowPosition(), 0);
  ASSERT_EQ(rucksack()->GetAllSlotValue().at(3)->id, 2) << "ring position 3 should hold the attack slot";
  EXPECT_TRUE(MoveButtonShown());

  // A buff held through the turn: it counts down once, in the enemy's round.
  buffBar()->AddBuff(static_cast<int>(Script::Buff::BuffType::FreeUpgradeByStop));
  Script::Buff::Buff* buff = buffBar()->GetBuff(static_cast<int>(Script::Buff::BuffType::FreeUpgradeByStop));
  ASSERT_NE(buff, nullptr);
  int buffCount = buff->NowTime();

  Engine::SceneObject* fighter = player()->fighter.Get();
  auto* animator = fighter->GetComponent<Engine::Animator>();
  ASSERT_NE(animator, nullptr);
  const float idleX = fighter->localPosition.x;
  const float strikeX = Find("PlayerAttackPosition")->localPosition.x;
  ASSERT_LT(idleX, strikeX);

  PressMove(3);
  // The frame number the media gives a sound played in the tap's frame.
  const uint64_t clickFrame = game().FrameCount();
  EXPECT_FALSE(MoveButtonShown()) << "the move hides the button at once";

  // Frame by frame through the turn, noting when each thing first happens.
  uint64_t arrivedFrame = 0, flagFrame = 0, hitFrame = 0, backFrame = 0;
  int hpAtHit = -1, moneyAtHit = -1;
  bool leftIdle = false;
  const double frameTime = runner().FrameTime();
  for (int i = 0; i < 600 && !MoveButtonShown(); ++i) {
    runner().Step();
    uint64_t frame = game().FrameCount();
    float x = fighter->localPosition.x;
    if (x > idleX) leftIdle = true;
    if (!arrivedFrame && x >= strikeX) arrivedFrame = frame;
    if (!flagFrame && animator->GetBool(Script::Player::AttackID)) flagFrame = frame;
    if (!hitFrame && blood->currentHp != 16) {
      hitFrame = frame;
      hpAtHit = blood->currentHp;
      moneyAtHit = player()->Money();
    }
    if (hitFrame && !backFrame && leftIdle && x == idleX) backFrame = frame;
  }
  ASSERT_TRUE(MoveButtonShown()) << "the turn did not come back to the fighter";

  // Three steps, moveTime apart, each with the step sound; the first one moveTime after the tap
  // (the tap's own frame already counts toward it, hence the frame of slack below).
  std::vector<uint64_t> steps = FramesOf(media(), "Audio/step.wav");
  ASSERT_EQ(steps.size(), 3u);
  const double moveTime = rucksack()->moveTime;
  std::vector<uint64_t> marks{clickFrame, steps[0], steps[1], steps[2]};
  for (size_t i = 1; i < marks.size(); ++i) {
    double gap = static_cast<double>(marks[i] - marks[i - 1]) * frameTime;
    EXPECT_GE(gap, moveTime - frameTime - 1e-4) << "step " << i;
    EXPECT_LE(gap, moveTime + frameTime + 1e-4) << "step " << i;
  }

  // The stop on Attack: the marker rests on ring position 3, and only that slot is selected.
  EXPECT_EQ(rucksack()->NowPosition(), 3);
  std::vector<Script::MoveTable::RucksackSlot*> ring = rucksack()->RingSlots();
  ASSERT_EQ(ring.size(), 16u);
  for (size_t p = 0; p < ring.size(); ++p)
    EXPECT_EQ(ring[p]->beSelectSign->ActiveSelf(), p == 3) << "ring position " << p;

  // The walk out, the attack flag on arrival, and the hit 0.6 s after the flag.
  ASSERT_GT(arrivedFrame, steps[2]) << "the fighter walks only after the stop";
  ASSERT_GE(flagFrame, arrivedFrame);
  ASSERT_GT(hitFrame, flagFrame);
  double pause = static_cast<double>(hitFrame - flagFrame) * frameTime;
  EXPECT_GE(pause, Script::Player::AttackStopTime - 1e-4);
  EXPECT_LE(pause, Script::Player::AttackStopTime + 2 * frameTime);
  EXPECT_EQ(FramesOf(media(), "Audio/attack.wav"), std::vector<uint64_t>{hitFrame});
  EXPECT_EQ(FramesOf(media(), "Audio/move.wav").size(), 1u) << "one move sound as the walk out begins";

  // The hit: the attribute as damage, the damage taken as money.
  EXPECT_EQ(hpAtHit, 16 - 5);
  EXPECT_EQ(moneyAtHit, 10 + 5);
  EXPECT_EQ(blood->currentHpText->text, "11");

  // The walk back, then the enemy's round: the count 5 -> 4, the buff counted down once, and the
  // button back with nothing to show for an attack slot.
  ASSERT_GT(backFrame, hitFrame);
  EXPECT_EQ(fighter->localPosition.x, idleX);
  EXPECT_FALSE(animator->GetBool(Script::Player::MoveID));
  EXPECT_TRUE(player()->playerAttribute->ActiveSelf());
  EXPECT_EQ(timer->NowTime(), 4);
  EXPECT_EQ(timer->text->text, "4");
  EXPECT_EQ(buff->NowTime(), buffCount - 1);
  EXPECT_FALSE(upgradeUI()->Object().ActiveSelf());
  EXPECT_EQ(player()->Money(), 15);
  EXPECT_EQ(player()->Attribute(), 5);
  EXPECT_FALSE(rucksack()->animating);
  EXPECT_FALSE(rucksack()->slotAnimating);
}

// The next turn starts from where the marker stopped: a tap of 1 lands on ring position 4, an
// upgradable slot, whose upgrade panel opens when the turn comes back.
TEST_F(TypicalTurn, TheNextTurnGoesOnFromTheMarker) {
  PressMove(3);
  ASSERT_TRUE(RunTurn());
  PressMove(1);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(rucksack()->NowPosition(), 4);
  EXPECT_EQ(FramesOf(media(), "Audio/step.wav").size(), 4u);
  EXPECT_TRUE(upgradeUI()->Object().ActiveSelf()) << "an upgradable slot under the marker opens its panel";
}

// A kill leads, through the reward, on to the next enemy of the world once the fighter's action
// is over, with the fighter to move first; the last enemy's death opens the win panel instead.
TEST_F(TypicalTurn, AKillBringsTheNextEnemyAndTheLastOneTheWinPanel) {
  player()->SetStatus(10, 20);
  PressMove(3);
  ASSERT_TRUE(RunUntilReward());
  TakeReward();
  ASSERT_TRUE(RunTurn());
  ASSERT_NE(enemy(), nullptr);
  EXPECT_EQ(enemy()->Object().name, "Goblin");
  EXPECT_EQ(levelMgr()->NowLevel(), 1);
  EXPECT_EQ(enemy()->enemyStatusBar->attackTimer->NowTime(), 5) << "the new enemy's count starts afresh";
  EXPECT_EQ(enemy()->enemyStatusBar->blood->currentHp, 16);
  EXPECT_EQ(player()->Money(), 10 + 16) << "the kill pays the health the slime had";
  EXPECT_EQ(scene().FindDeep("Slime"), nullptr);

  PressMove(2);  // ring position 5, the next attack slot
  runner().RunFor(3);
  EXPECT_EQ(enemy(), nullptr);
  EXPECT_TRUE(Find("WinPanel")->ActiveSelf());
  EXPECT_FALSE(MoveButtonShown());
}

// The shop slot opens the shop; leaving it by its close button is the fighter's action, so the
// enemy's round follows. The random-event slot applies one board event, passes the turn, and its
// panel explains the event while the marker stands there.
TEST_F(TypicalTurn, TheShopClosesIntoTheEnemysRoundAndAnEventSlotExplainsItsEvent) {
  PressMove(3);
  ASSERT_TRUE(RunTurn());
  PressMove(3);  // ring position 6: the shop
  runner().RunFor(1);
  ASSERT_TRUE(Find("ShowPropBar")->ActiveSelf());
  EXPECT_FALSE(MoveButtonShown());
  EXPECT_EQ(enemy()->enemyStatusBar->attackTimer->NowTime(), 4) << "the round waits for the shop";
  runner().Click("Canvas/ShowPropBar/CloseButton");
  EXPECT_FALSE(Find("ShowPropBar")->ActiveSelf());
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_EQ(enemy()->enemyStatusBar->attackTimer->NowTime(), 3);

  PressMove(3);              // ring position 9: a random board event
  game().Rand().PushInt(1);  // the second shipped record: the enemy's attack rises by a fifth
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(rucksack()->NowPosition(), 9);
  EXPECT_EQ(enemy()->enemyStatusBar->attackTimer->NowTime(), 2);
  EXPECT_EQ(enemy()->enemyStatusBar->attack, 7);
  ASSERT_TRUE(Find("GameEventUI")->ActiveSelf());
  Engine::SceneObject* explain = Find("Canvas/GameEventUI/ExplainText");
  ASSERT_NE(explain, nullptr);
  EXPECT_EQ(explain->GetComponent<Engine::TextLabel>()->text, "敌人被激怒了：攻击力提高20%");
}

// An order to attack is given inside some frame's updates (the stop, the fighter's return); the
// walk it orders starts in the next frame, whichever updates later in the frame of the order.
TEST_F(TypicalTurn, EachWalkStartsInTheFrameAfterItsOrder) {
  Script::AttackTimer* timer = enemy()->enemyStatusBar->attackTimer.Get();
  timer->AddTime(1 - timer->NowTime());  // the enemy answers the fighter's attack
  Engine::SceneObject* fighter = player()->fighter.Get();
  Engine::SceneObject* foe = &enemy()->Object();
  const float fighterIdle = fighter->WorldPosition().x;
  const float foeIdle = foe->WorldPosition().x;
  const float step = Script::Player::Speed * runner().FrameTime();

  PressMove(3);  // the attack slot
  ASSERT_TRUE(runner().RunUntil([&] { return player()->animating; }, 5));
  EXPECT_EQ(fighter->WorldPosition().x, fighterIdle) << "the frame of the stop";
  runner().Step();
  EXPECT_NEAR(fighter->WorldPosition().x, fighterIdle + step, 1e-4);

  ASSERT_TRUE(runner().RunUntil([&] { return enemy()->IsAttacking(); }, 10));
  EXPECT_EQ(foe->WorldPosition().x, foeIdle) << "the frame of the fighter's return";
  runner().Step();
  EXPECT_NEAR(foe->WorldPosition().x, foeIdle - step, 1e-4);
}

// Taps on the move button from the enemy's round until the controls are back start nothing: the
// button is hidden (the tap lands on what lies beneath), and a tap that reaches its handler all the
// same (say, a button shown too early) is refused by the turn's phase. The next real tap then
// starts exactly one action.
TEST_F(TypicalTurn, ATapBetweenTheEnemysRoundAndTheControlsStartsNothing) {
  LogCapture log;
  Script::AttackTimer* timer = enemy()->enemyStatusBar->attackTimer.Get();
  timer->AddTime(1 - timer->NowTime());  // the enemy attacks in this turn's round
  auto* button = Find("MoveTableButton")->GetComponent<Script::MoveTable::MoveTableButton>();
  ASSERT_NE(button, nullptr);

  PressMove(1);  // ring position 1: Add, which hands the turn to the enemy at once
  ASSERT_TRUE(runner().RunUntil([this] { return enemyBar()->Phase() == Script::TurnPhase::EnemyRound; }, 5));
  ASSERT_TRUE(enemy()->IsAttacking());
  const size_t steps = media().CountOf("Audio/step.wav");
  const int position = rucksack()->NowPosition();
  int refusedTaps = 0;
  for (int frame = 0; frame < 600 && !MoveButtonShown(); ++frame) {
    game().Rand().PushInt(3);
    runner().Click("MoveTableButton");
    if (enemyBar()->Phase() != Script::TurnPhase::PlayerInput) {
      button->MoveTable();
      ++refusedTaps;
    }
    ASSERT_FALSE(rucksack()->animating) << "frame " << frame;
  }
  ASSERT_TRUE(MoveButtonShown());
  ASSERT_GT(refusedTaps, 30) << "the enemy's walk takes many frames";
  EXPECT_EQ(log.Count("MoveTableButton refused: the enemy's round is under way"), static_cast<size_t>(refusedTaps));
  EXPECT_EQ(media().CountOf("Audio/step.wav"), steps);
  EXPECT_EQ(rucksack()->NowPosition(), position);
  EXPECT_EQ(timer->NowTime(), 5) << "one round: the count restarted once";
  EXPECT_EQ(enemyBar()->Phase(), Script::TurnPhase::PlayerInput);

  game().Rand().ClearScript();
  PressMove(2);
  EXPECT_EQ(enemyBar()->Phase(), Script::TurnPhase::Action);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(media().CountOf("Audio/step.wav"), steps + 2);
  EXPECT_EQ(rucksack()->NowPosition(), position + 2);
}

// The scene's picture, for a look at the layout: the start of the fight and the middle of an attack.
TEST_F(TypicalTurn, RendersThePortraitScreen) {
  buffBar()->AddBuff(static_cast<int>(Script::Buff::BuffType::FreeUpgradeByStop));
  buffBar()->AddBuff(static_cast<int>(Script::Buff::BuffType::Defense));
  runner().Step();
  EXPECT_TRUE(runner().RenderToPng("/tmp/ringfight_fight_start.png"));
  PressMove(3);
  ASSERT_TRUE(runner().RunUntil([this] { return player()->fighter->localPosition.x > 0; }));
  runner().RunFor(0.3);
  EXPECT_TRUE(runner().RenderToPng("/tmp/ringfight_fight_attack.png"));
  ASSERT_TRUE(RunTurn());
  PressMove(1);
  ASSERT_TRUE(RunTurn());
  EXPECT_TRUE(runner().RenderToPng("/tmp/ringfight_fight_upgrade.png"));
  runner().Press("Shop");  // a long press on a slot value explains it
  runner().RunFor(0.6);
  EXPECT_TRUE(runner().RenderToPng("/tmp/ringfight_fight_explain.png"));
  runner().Release("Shop");
  PressMove(2);
  runner().RunFor(1);
  EXPECT_TRUE(runner().RenderToPng("/tmp/ringfight_fight_shop.png"));
}

}  // namespace
