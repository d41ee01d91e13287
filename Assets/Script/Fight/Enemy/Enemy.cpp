#include "Assets/Script/Fight/Enemy/Enemy.h"

#include <algorithm>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Status/Blood.h"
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
  _attackStopTime = Tool::Time::OwnTime(AttackStopTime);
}

void Enemy::StartAttack() {
  _startAttack = true;
  if (enemyStatusBar) enemyStatusBar->Object().SetActive(false);
}

int Enemy::BeAttack(int value) {
  Blood* blood = enemyStatusBar ? enemyStatusBar->blood.Get() : nullptr;
  if (!blood) {
    Engine::Log::Error("Enemy: a hit on an enemy without a health bar is ignored");
    return 0;
  }
  int health = blood->currentHp;
  if (blood->ChangeHealth(value) < 0) Died();
  return std::min(health, -value);
}

void Enemy::Died() {
  Engine::Ref<EnemyStatusBar> statusBar = enemyStatusBar;
  if (enemyBar) enemyBar->Delete();
  if (statusBar) statusBar->Object().Destroy();
}

bool Enemy::Flag(const char* name) const { return animator && animator->GetBool(name); }

void Enemy::SetFlag(const char* name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void Enemy::WalkTo(Engine::Vec3 target) {
  Engine::Vec3 from = Object().WorldPosition();
  Object().SetWorldPosition(Engine::Vec3::MoveTowards(from, target, Speed * DeltaTime()));
}

void Enemy::OnUpdate(float /*deltaTime*/) {
  if (_startAttack) {
    if (Object().WorldPosition().x > enemyAttackPosition.x) {
      if (!Flag(MoveID)) {
        SetFlag(MoveID, true);
        if (_moveSound) _moveSound->Play();
      }
      WalkTo(enemyAttackPosition);
      return;
    }
    if (!_attacking) {
      if (!Flag(AttackID)) {
        SetFlag(AttackID, true);
        _attacking = true;
      }
    } else {
      if (_attackStopTime.IsTime()) {
        _attackStopTime.ClearTime();
        _attacking = false;
        _startAttack = false;
        _returnMove = true;
        if (_attackSound) _attackSound->Play();
        int attack = enemyStatusBar ? enemyStatusBar->attack : 0;
        if (player) player->BeAttack(-attack);
      }
      _attackStopTime.Timing();
    }
  } else if (_returnMove) {
    if (Object().WorldPosition().x < enemyIdlePosition.x) {
      WalkTo(enemyIdlePosition);
      return;
    }
    _returnMove = false;
    SetFlag(MoveID, false);
    if (EnemyStatusBar* statusBar = enemyStatusBar.Get()) {
      statusBar->Object().SetActive(true);
      if (statusBar->blood) statusBar->blood->ReShow();
    }
    if (EnemyBar* bar = enemyBar.Get()) {
      if (bar->buffBar) bar->buffBar->UpdateBuff();
      bar->ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
    }
  }
}

}  // namespace Script
