// EnemyFactory: builds an enemy from its record and level, with the game's health and attack
// formulas. A plain object owned by the EnemyBar.
#pragma once
#include <memory>

#include "Assets/Script/Fight/LocalData/EnemyData.h"
#include "Assets/Script/Fight/Rules/CombatRules.h"
#include "Engine/Ref.h"
#include "Engine/Template.h"

namespace Engine {
class Scene;
}

namespace Script {

class Enemy;
class EnemyBar;

class EnemyFactory {
 public:
  static constexpr const char* Path = "UI/EnemyStatusBar";
  static constexpr const char* TopName = "Top";

  // Loads the status bar template and finds the EnemyBar on the object named "EnemyBar" of that scene.
  explicit EnemyFactory(Engine::Scene& scene);

  // The new enemy, or null when the record, its figure template, a complete status bar template
  // or the fighter is missing (logged). The figure and its status bar are roots of the scene, placed in world units.
  Enemy* CreateEnemy(const std::shared_ptr<const Data::EnemyData>& enemyData, int level, int playerAttribute);
  void SetPreviousEnemyAttribute(int value) { _growth.previous = value; }
  int PreviousEnemyAttribute() const { return _growth.previous; }

  static int GetHp(int level);
  // Grows the previous enemy's attack (or the fighter's attribute) by a fifth, times the multiplier.
  int GetAttack(int attribute, float attackMultiplyingPower);

 private:
  Engine::Scene* _scene;
  const Engine::Template* _statusBarTemplate = nullptr;
  Engine::Ref<EnemyBar> _enemyBar;
  Rules::EnemyGrowth _growth;  // _previousEnemyAttribute is its `previous`
};

}  // namespace Script
