// The fight's managers, which have no pictures of their own: the fighter's rules, the enemy side
// (on the fight world's "EnemyBar"), the equipment and board event bars, the level flow, the
// outcome panels' manager and the fight set-up.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script {
struct FightContext;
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

// The fight's managers found by type in a built fight scene; each missing or doubled one is an
// error in the log (and left null). The managers' builder puts it on the fight's root.
Script::FightContext FindFightContext(Engine::Scene& scene);

}  // namespace Scenes::Fight
