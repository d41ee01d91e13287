// The fight's managers, which have no pictures of their own: the fighter's rules, the enemy side
// (on the fight world's "EnemyBar"), the equipment and board event bars, the level flow, the
// outcome panels' manager and the fight set-up.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script {
class Player;
class EnemyBar;
class LevelMgr;
class OptionsUIMgr;
class FightInit;
namespace Equip {
class EquipmentBar;
}
namespace MoveTable::GameEvents {
class GameEventBar;
}
}  // namespace Script

namespace Scenes::Fight {

struct FightManagers {
  Script::Player* player = nullptr;
  Script::EnemyBar* enemyBar = nullptr;
  Script::Equip::EquipmentBar* equipmentBar = nullptr;
  Script::MoveTable::GameEvents::GameEventBar* gameEventBar = nullptr;
  Script::LevelMgr* levelMgr = nullptr;
  Script::OptionsUIMgr* optionsUIMgr = nullptr;
  Script::FightInit* fightInit = nullptr;  // null once the scene is built without its set-up
};

FightManagers BuildFightManagers(FightBuild& b, Engine::SceneObject* enemySide);

}  // namespace Scenes::Fight
