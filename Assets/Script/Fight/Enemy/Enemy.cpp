#include "Assets/Script/Fight/Enemy/Enemy.h"

#include <algorithm>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"

namespace Script {

void Enemy::Init(Player* thePlayer, EnemyBar* theEnemyBar, EnemyStatusBar* theEnemyStatusBar, int hp, int attack) {
  player = thePlayer;
  enemyBar = theEnemyBar;
  enemyStatusBar = theEnemyStatusBar;
  if (theEnemyBar) {
    _attackSound = theEnemyBar->attackSound;
    _moveSound = theEnemyBar->moveSound;
  }
  if (theEnemyStatusBar) {
    if (theEnemyStatusBar->blood) theEnemyStatusBar->blood->Init(hp, hp);
    theEnemyStatusBar->SetAttack(attack);
    if (theEnemyStatusBar->attackTimer) theEnemyStatusBar->attackTimer->Init(5);
  }
  animator = GetComponent<Engine::Animator>();
  if (!animator) animator = Object().GetComponentInChildren<Engine::Animator>(true);
  if (theEnemyBar && theEnemyBar->enemyAttackPosition)
    enemyAttackPosition = theEnemyBar->enemyAttackPosition->WorldPosition();
  _attackWalk = Tool::AttackWalk(-1, Speed, MoveID, AttackID, AttackStopTime);
}

void Enemy::StartAttack() {
  _attackWalk.Start(GetGame().FrameCount());
  if (enemyStatusBar) enemyStatusBar->Object().SetActive(false);
}

int Enemy::BeAttack(int value) {
  Blood* blood = enemyStatusBar ? enemyStatusBar->blood.Get() : nullptr;
  if (!blood) {
    Engine::Log::Error("Enemy: a hit on an enemy without a health bar is ignored");
    return 0;
  }
  int health = blood->currentHp;
  int result = blood->ChangeHealth(value);
  // Only damage kills: a hit that heals (a negative bonus larger than the attribute) may overflow
  // the maximum, which the health bar also answers with a negative number.
  if (value < 0 && result < 0) Died();
  // The damage taken, never more than the health was and never below 0 (a heal takes nothing).
  return std::clamp(Tool::Saturate(-static_cast<int64_t>(value)), 0, std::max(health, 0));
}

void Enemy::Died() {
  Engine::Ref<EnemyStatusBar> statusBar = enemyStatusBar;
  if (enemyBar) enemyBar->Delete();
  if (statusBar) statusBar->Object().Destroy();
}

void Enemy::OnUpdate(float deltaTime) {
  switch (_attackWalk.Step({Object(), animator.Get(), _moveSound.Get(), _attackSound.Get()}, enemyAttackPosition,
                           enemyIdlePosition, deltaTime, GetGame().FrameCount())) {
    case Tool::AttackWalk::Event::None:
      break;
    case Tool::AttackWalk::Event::Hit:
      if (player) player->BeAttack(enemyStatusBar ? -enemyStatusBar->attack : 0);
      break;
    case Tool::AttackWalk::Event::Back:
      if (EnemyStatusBar* statusBar = enemyStatusBar.Get()) {
        statusBar->Object().SetActive(true);
        if (statusBar->blood) statusBar->blood->ReShow();
      }
      if (EnemyBar* bar = enemyBar.Get()) {
        if (bar->buffBar) bar->buffBar->UpdateBuff();
        bar->ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
      }
      break;
  }
}

}  // namespace Script
