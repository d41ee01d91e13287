// EnemyBar: the enemy side of the fight. Holds the current enemy, creates and places each new one,
// takes the turn from the fighter (the enemy's round), passes hits on, and shows or hides the
// controls of the fighter's turn.
#pragma once
#include <memory>

#include "Engine/Component.h"
#include "Engine/Media.h"
#include "Engine/Ref.h"
#include "Assets/Script/Fight/LocalData/EnemyData.h"

namespace Script {

class Player;
class LevelMgr;
class Enemy;
class EnemyFactory;
namespace MoveTable {
class Rucksack;
class MoveTableButton;
}  // namespace MoveTable
namespace Buff {
class BuffBar;
}
namespace Equip {
class EquipmentBar;
}
namespace Prop {
class ActionPropBar;
}

class EnemyBar : public Engine::Component {
 public:
  static constexpr const char* TopName = "Top";
  static constexpr const char* BottomName = "Bottom";

  // Set in the scene.
  Engine::Ref<Player> player;
  Engine::Ref<Buff::BuffBar> buffBar;
  Engine::Ref<MoveTable::Rucksack> rucksack;
  Engine::Ref<Equip::EquipmentBar> equipmentBar;
  Engine::Ref<Engine::SceneObject> enemyPosition;        // each enemy's "Bottom" marker lands here
  Engine::Ref<Engine::SceneObject> enemyAttackPosition;  // its x is where enemies hit from
  Engine::Ref<LevelMgr> levelMgr;
  Engine::Ref<MoveTable::MoveTableButton> moveTableButton;
  Engine::Ref<Prop::ActionPropBar> actionPropBar;
  Engine::Ref<Engine::SoundSource> attackSound;
  Engine::Ref<Engine::SoundSource> moveSound;

  EnemyBar();
  ~EnemyBar() override;

  // Creates the enemy of that record and level (attack seeded by the fighter's attribute) and places it.
  void CreateEnemy(const std::shared_ptr<const Data::EnemyData>& enemyData, int nowLevel);
  void SetPreviousEnemyAttribute(int value);
  // The current enemy; null when there is none.
  Enemy* GetEnemy();
  // Every fighter action ends here: the enemy's count goes down, maybe it attacks, buffs count down.
  void EnemyStartRound();
  void EnemyEndRound();
  void ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
  void HideMoveTableButtonAndActionPropBar();
  // value is the change of the enemy's health (negative for damage); answers the damage taken.
  int EnemyBeAttack(int value);
  void AddEnemyAttackTime(int value);
  // Destroys the current enemy's figure at once, then hands over to the level's reward.
  void Delete();
  bool IsEnemyDie();

  void OnCreate() override;

 private:
  void PlaceEnemy(Enemy& enemy);

  Engine::Ref<Enemy> _enemy;
  std::unique_ptr<EnemyFactory> _factory;
};

}  // namespace Script
