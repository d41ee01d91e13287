// LevelMgr: walks the fighter through the enemies of one world, level by level. Level n fights
// the world's enemy n. Each death either leads to the reward choice and the next level, or clears
// the world and unlocks the next one. The run is saved at the start of every level, and the world
// money earned so far follows the share of the world's enemies beaten.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "Assets/Script/Fight/LocalData/WorldData.h"
#include "Engine/Component.h"

namespace Script {
class Player;
class EnemyBar;
class OptionsUIMgr;
}  // namespace Script
namespace Script::MoveTable {
class Rucksack;
}
namespace Script::Prop {
class ShowPropBar;
class ActionPropBar;
}  // namespace Script::Prop

namespace Script {

class LevelMgr : public Engine::Component {
 public:
  Engine::Ref<Player> player;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<Prop::ShowPropBar> showPropBar;
  Engine::Ref<MoveTable::Rucksack> rucksack;
  Engine::Ref<Prop::ActionPropBar> actionPropBar;
  Engine::Ref<OptionsUIMgr> optionsUIMgr;

  int NowLevel() const { return _nowLevel; }
  // The number of levels of the world being played (its enemies); 0 before Init.
  int EnemyCount() const;
  // The world record's id; 0 before Init.
  int WorldId() const { return _worldData ? _worldData->id : 0; }
  int WorldMoney() const { return _worldMoney; }
  void WorldMoney(int value) { _worldMoney = value; }

  void Init(std::shared_ptr<const Data::WorldData> worldData, int nowLevel);
  // The fight world money for the levels already beaten (once per fight scene).
  void InitWorldMoney();
  // The fight world money including the level just beaten.
  void SetWorldMoney();
  // The current enemy has just died (inside the hit that killed it).
  void Reward();
  // Starts the next level: its enemy comes on and the run is saved.
  void NextLevel();
  // Saves the run: level, attribute, money, slot levels, props, the enemy's attack.
  void WriteFile();

  // What a long press on the outcome panels' world money says: the amount so far for the enemies
  // beaten, and each count of beaten enemies that pays more, with what it pays.
  std::string ExplainWorldMoney() const;

  void OnCreate() override;

 private:
  // The fight world money after `beaten` of the world's enemies, a tier of the world's money.
  int FightWorldMoney(int beaten) const;
  // The fight world money for `beaten` enemies, stored and shown on the outcome panels.
  void StoreFightWorldMoney(int beaten);
  // The world's last enemy is dead: unlock the next world and open the win panel.
  void WorldCleared();
  // Shows the reward panel and lays out its entries.
  void OpenReward();

  int _nowLevel = 0;
  std::shared_ptr<const Data::WorldData> _worldData;
  int _worldMoney = 0;
  const std::array<float, 4> _enemyProcess{0.3f, 0.6f, 0.9f, 1.0f};
  const std::array<float, 4> _moneyProcess{0.2f, 0.4f, 0.7f, 1.0f};
};

}  // namespace Script
