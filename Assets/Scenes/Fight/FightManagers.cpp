/*
 * Creates the fight's managers as components and wires them to one another. The enemy bar goes on
 * the object the caller passes; the others each get a child of their own under a new "Fight" root.
 * References among the managers are set in one link, while those to the board and the buff bar
 * come from the links of the builders that make them.
 */
#include "Assets/Scenes/Fight/FightManagers.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/FightInit.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"

namespace Scenes::Fight {

FightManagers BuildFightManagers(FightBuild& b, Engine::SceneObject* enemySide) {
  Engine::SceneObject* root = b.scene.CreateObject("Fight");
  FightManagers m;
  m.player = root->CreateChild("Player")->AddComponent<Script::Player>();
  m.enemyBar = enemySide->AddComponent<Script::EnemyBar>();
  m.equipmentBar = root->CreateChild("EquipmentBar")->AddComponent<Script::Equip::EquipmentBar>();
  m.gameEventBar = root->CreateChild("GameEventBar")->AddComponent<Script::MoveTable::GameEvents::GameEventBar>();
  m.levelMgr = root->CreateChild("LevelMgr")->AddComponent<Script::LevelMgr>();
  m.optionsUIMgr = root->CreateChild("OptionsUIMgr")->AddComponent<Script::OptionsUIMgr>();
  m.fightInit = root->CreateChild("FightInit")->AddComponent<Script::FightInit>();
  m.fightInit->slotValueTemplate = b.assets.FindTemplate(kSlotValueTemplatePath);

  // The struct of pointers is copied into the link, which runs after this call has returned; the
  // parts go unused because both ends of every reference are made here.
  b.Link([m](const FightParts&) {
    m.player->levelMgr = m.levelMgr;
    m.player->enemyBar = m.enemyBar;
    m.player->gameEventBar = m.gameEventBar;
    m.player->equipmentBar = m.equipmentBar;
    m.player->optionsUIMgr = m.optionsUIMgr;

    m.enemyBar->player = m.player;
    m.enemyBar->equipmentBar = m.equipmentBar;
    m.enemyBar->levelMgr = m.levelMgr;

    m.gameEventBar->enemyBar = m.enemyBar;
    m.gameEventBar->player = m.player;

    m.levelMgr->player = m.player;
    m.levelMgr->enemyBar = m.enemyBar;
    m.levelMgr->optionsUIMgr = m.optionsUIMgr;

    // fightInit is dereferenced untested, here and in the board's link, so it may be cleared only
    // after the links have run.
    m.fightInit->enemyBar = m.enemyBar;
    m.fightInit->player = m.player;
    m.fightInit->levelMgr = m.levelMgr;
  });
  return m;
}

}  // namespace Scenes::Fight
