// LevelMgr: walks the fighter through the enemies of one world, level by level. For now a beaten
// enemy leads straight on to the next one (the reward choice and the saving of the run are filled
// in by the level work), and the world's last enemy opens the win panel.
#pragma once
#include <memory>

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
  int WorldMoney() const { return _worldMoney; }
  void WorldMoney(int value) { _worldMoney = value; }

  void Init(std::shared_ptr<const Data::WorldData> worldData, int nowLevel);
  // The current enemy has just died (inside the hit that killed it).
  void Reward();
  // Starts the next level: its enemy comes on.
  void NextLevel();

 private:
  // Waits until the fighter's action that killed the enemy is over, then brings the next enemy,
  // so that the new enemy's count starts with the fighter to move first.
  Engine::Sequence NextLevelWhenActionEnds();

  int _nowLevel = 0;
  std::shared_ptr<const Data::WorldData> _worldData;
  int _worldMoney = 0;
};

}  // namespace Script
