#include "Assets/Script/Fight/Enemy/Enemy.h"

#include <algorithm>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Assets/Script/Fight/Tool/Required.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"

namespace Script {

std::string Enemy::Explain(const std::string& name) const {
  EnemyStatusBar* bar = enemyStatusBar.Get();
  AttackTimer* timer = bar ? bar->attackTimer.Get() : nullptr;
  if (!bar || !timer) return name;
  // One line a piece, each with its own English line.
  return name + "\n每当沙漏走到0\n它就走过来打你，属性减" + std::to_string(bar->attack) + "\n然后沙漏回到" +
         std::to_string(timer->time) + "，现在还剩" + std::to_string(timer->NowTime()) + "回合";
}

void Enemy::Init(Player* thePlayer, EnemyBar* theEnemyBar, EnemyStatusBar* theEnemyStatusBar, int hp, int attack) {
  player = thePlayer;
  enemyBar = theEnemyBar;
  enemyStatusBar = theEnemyStatusBar;
  _attackWalk = Tool::AttackWalk(-1, Speed, MoveID, AttackID, AttackStopTime);
  // The enemy factory hands over what it made; a figure without an Animator reads its flags clear.
  if (!Tool::CheckRequired("Enemy", {{"player", player}, {"enemyBar", enemyBar}, {"enemyStatusBar", enemyStatusBar}}))
    return;
  _attackSound = theEnemyBar->attackSound;
  _moveSound = theEnemyBar->moveSound;
  theEnemyStatusBar->blood->Init(hp, hp);
  theEnemyStatusBar->SetAttack(attack);
  theEnemyStatusBar->attackTimer->Init(5);
  animator = GetComponent<Engine::Animator>();
  if (!animator) animator = Object().GetComponentInChildren<Engine::Animator>(true);
  // The enemy bar names a missing marker at its creation; the enemy then hits from where it stands.
  if (Engine::SceneObject* marker = theEnemyBar->enemyAttackPosition.Get())
    enemyAttackPosition = marker->WorldPosition();
  else
    enemyAttackPosition = Object().WorldPosition();
}

void Enemy::StartAttack() {
  _attackWalk.Start(GetGame().FrameCount());
  enemyStatusBar->Object().SetActive(false);
}

int Enemy::BeAttack(int value) {
  Blood* blood = enemyStatusBar->blood.Get();
  int health = blood->currentHp;
  int result = blood->ChangeHealth(value);
  // Only damage kills: a hit that heals (a negative bonus larger than the attribute) may overflow
  // the maximum, which the health bar also answers with a negative number.
  if (value < 0 && result < 0) Died();
  // The damage taken, never more than the health was and never below 0 (a heal takes nothing).
  return std::clamp(Tool::Saturate(-static_cast<int64_t>(value)), 0, std::max(health, 0));
}

void Enemy::Died() {
  // Held apart: the level flow runs inside Delete, while this figure is already gone.
  Engine::Ref<EnemyStatusBar> statusBar = enemyStatusBar;
  enemyBar->Delete();
  if (statusBar) statusBar->Object().Destroy();
}

void Enemy::OnUpdate(float deltaTime) {
  switch (_attackWalk.Step({Object(), animator.Get(), _moveSound.Get(), _attackSound.Get()}, enemyAttackPosition,
                           enemyIdlePosition, deltaTime, GetGame().FrameCount())) {
    case Tool::AttackWalk::Event::None:
      break;
    case Tool::AttackWalk::Event::Hit:
      player->BeAttack(-enemyStatusBar->attack);
      break;
    case Tool::AttackWalk::Event::Back:
      enemyStatusBar->Object().SetActive(true);
      enemyStatusBar->blood->ReShow();
      enemyBar->buffBar->UpdateBuff();
      enemyBar->ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
      break;
  }
}

}  // namespace Script
