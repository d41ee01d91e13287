// Enemy: one enemy figure of the fight. Walks to the fighter, hits, walks back; takes damage and dies.
#pragma once
#include <string>

#include "Assets/Script/Fight/Tool/AttackWalk.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Media.h"
#include "Engine/Ref.h"

namespace Script {

class Player;
class EnemyBar;
class EnemyStatusBar;

class Enemy : public Engine::Component {
 public:
  static constexpr float Speed = 100.0f;
  static constexpr const char* MoveID = "isMoving";
  static constexpr const char* AttackID = "attack";
  static constexpr float AttackStopTime = 0.6f;

  Engine::Ref<EnemyStatusBar> enemyStatusBar;
  Engine::Vec3 enemyIdlePosition;
  Engine::Vec3 enemyAttackPosition;  // (marker x, idle y, 0)

  void Init(Player* player, EnemyBar* enemyBar, EnemyStatusBar* enemyStatusBar, int hp, int attack);
  // Walk over, hit the fighter and walk back; the walk starts on the next frame.
  void StartAttack();
  // value is the change of health (negative for damage); answers the damage taken: at most the
  // health before, and 0 for a change that heals. Only damage can kill.
  int BeAttack(int value);
  virtual void RoundStart() {}
  virtual void RoundEnd() {}

  bool IsAttacking() const { return _attackWalk.Running(); }
  // What a long press on the figure says: its name, what its attack does and when it comes.
  std::string Explain(const std::string& name) const;

  void OnUpdate(float deltaTime) override;
  bool AtRest() const override { return _attackWalk.Still(); }

 protected:
  virtual void Died();

  Engine::Ref<Player> player;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<Engine::Animator> animator;

 private:
  Engine::Ref<Engine::SoundSource> _attackSound;
  Engine::Ref<Engine::SoundSource> _moveSound;
  // The attack run: _startAttack, _attacking, _returnMove and the pause timer _attackStopTime.
  Tool::AttackWalk _attackWalk{-1, Speed, MoveID, AttackID, AttackStopTime};
};

}  // namespace Script
