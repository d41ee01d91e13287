/*
 * Builds a fighting enemy from a record, a level and the fighter's attribute. The constructor
 * looks up the status bar template and the scene's EnemyBar once; CreateEnemy then instantiates
 * the figure and its bar, checks them, and joins them to the fighter in Enemy::Init with the
 * computed health and attack. The attack goes through _growth, which lives as long as the factory,
 * so the enemies of one fight must come from the same factory.
 */
#include "Assets/Script/Fight/Enemy/EnemyFactory.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Rules/CombatRules.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"

namespace Script {

EnemyFactory::EnemyFactory(Engine::Scene& scene) : _scene(&scene) {
  _statusBarTemplate = scene.GetGame().Assets().FindTemplate(Path);
  if (!_statusBarTemplate)
    Engine::Log::Error(std::string("EnemyFactory: no template is registered at \"") + Path +
                       "\"; no enemy can be created");
  if (Engine::SceneObject* holder = scene.FindDeep("EnemyBar")) _enemyBar = holder->GetComponent<EnemyBar>();
  if (!_enemyBar)
    Engine::Log::Error("EnemyFactory: no scene object named \"EnemyBar\" holds an EnemyBar; no enemy can be created");
}

Enemy* EnemyFactory::CreateEnemy(const std::shared_ptr<const Data::EnemyData>& enemyData, int level,
                                 int playerAttribute) {
  if (!enemyData || !enemyData->enemyTemplate) {
    Engine::Log::Error("EnemyFactory: an enemy without a record or figure template is not created");
    return nullptr;
  }
  // The constructor has already logged a template or bar it could not find, so this returns
  // without another line.
  if (!_statusBarTemplate || !_enemyBar) return nullptr;

  Engine::SceneObject* figure = _scene->Instantiate(*enemyData->enemyTemplate);
  Enemy* enemy = figure->AddComponent<Enemy>();
  Engine::SceneObject* statusObject = _scene->Instantiate(*_statusBarTemplate);
  EnemyStatusBar* statusBar = statusObject->GetComponentInChildren<EnemyStatusBar>(true);
  Player* player = _enemyBar->player.Get();
  // attackText is not among the required parts, since EnemyStatusBar tests it before each use.
  if (!statusBar || !statusBar->blood || !statusBar->attackTimer || !player) {
    Engine::Log::Error(std::string("EnemyFactory: ") +
                       (!player ? "no fighter stands in the scene"
                                : std::string("the template \"") + Path +
                                      "\" carries no complete EnemyStatusBar (blood, attackTimer)") +
                       "; no enemy is created");
    // Both objects already stand in the scene here, so a failed check must remove the two of them,
    // or a figure without its Enemy set up would stay behind.
    figure->Destroy();
    statusObject->Destroy();
    return nullptr;
  }
  int hp = GetHp(level);
  // Asked for only after the last check has passed, so a refused enemy never touches _growth.
  int attack = GetAttack(playerAttribute, enemyData->attackMultiplyingPower);
  enemy->Init(player, _enemyBar.Get(), statusBar, hp, attack);
  return enemy;
}

int EnemyFactory::GetHp(int level) { return Rules::EnemyHp(level); }

int EnemyFactory::GetAttack(int attribute, float attackMultiplyingPower) {
  return _growth.NextAttack(attribute, attackMultiplyingPower);
}

}  // namespace Script
