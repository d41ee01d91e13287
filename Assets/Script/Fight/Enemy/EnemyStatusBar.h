// EnemyStatusBar: the bar above an enemy: its health, its attack value and its attack countdown.
#pragma once
#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Script::Status {
class Blood;
}  // namespace Script::Status
using Blood = Script::Status::Blood;

namespace Script {

class TextUI;
class AttackTimer;

class EnemyStatusBar : public Engine::Component {
 public:
  Engine::Ref<Blood> blood;
  Engine::Ref<TextUI> attackText;
  Engine::Ref<AttackTimer> attackTimer;
  int attack = 0;  // the damage of the enemy's hit

  // Lowers the attack by value (a negative value raises it), never below 0.
  void ChangeAttack(int value);
  void SetAttack(int value);

  void OnCreate() override;
};

}  // namespace Script
