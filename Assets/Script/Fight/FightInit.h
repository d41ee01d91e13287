// FightInit: sets up a fight when the fight scene starts: the world's record, the board's slot
// values, the fighter's starting status and the first enemy, then hands the first turn to the
// fighter. For now every fight is a fresh run of the chosen world; resuming a saved run, the
// world money and the first save are filled in by the level work.
#pragma once
#include <memory>
#include <vector>

#include "Assets/Script/Fight/LocalData/WorldData.h"
#include "Engine/Component.h"
#include "Engine/Template.h"

namespace Script {
class Player;
class EnemyBar;
class LevelMgr;
}  // namespace Script
namespace Script::MoveTable {
class Rucksack;
}
namespace Script::Prop {
class ActionPropBar;
class ShowPropBar;
}  // namespace Script::Prop

namespace Script {

class FightInit : public Engine::Component {
 public:
  Engine::Ref<Prop::ActionPropBar> actionPropBar;
  const Engine::Template* slotValueTemplate = nullptr;
  Engine::Ref<MoveTable::Rucksack> rucksack;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<Prop::ShowPropBar> showPropBar;
  Engine::Ref<Player> player;
  Engine::Ref<LevelMgr> levelMgr;

  // Builds the board, gives the fighter money 10 and attribute 5 and hides the shop panel.
  // False when the board could not be filled (the fight then does not begin).
  bool Init();
  void InitPlayer();

  void OnStart() override;

 private:
  bool InitRucksack();
  void InitLevelMgr(int nowLevel);
  bool InitEnemyBar(int nowLevel);

  std::shared_ptr<const Data::WorldData> _worldData;
};

}  // namespace Script
