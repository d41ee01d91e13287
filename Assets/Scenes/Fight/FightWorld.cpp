#include "Assets/Scenes/Fight/FightWorld.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/KeepFileMgr.h"

namespace Scenes::Fight {

std::string BackdropOf(int world) {
  // The run's world is stored before the fight is built (entered, resumed, restarted or next).
  if (world < 1 || world > Script::KeepFileMgr::MaxWorld) return "Art/UI/background.svg";
  return "Art/Backdrop/world_" + std::to_string(world) + ".svg";
}

FightWorld BuildFightWorld(FightBuild& b) {
  Engine::SceneObject* world = b.world;
  AddImage(world, "Background", BackdropOf(Script::KeepFileMgr::Of(b.scene.GetGame()).GetWorldID()), {0, 0, 0},
           {540 / kUnit, 960 / kUnit});

  FightWorld w;
  w.fighter = world->CreateChild("Fighter");
  w.fighter->localPosition = {kFighterX, kGroundY, 0};
  BuildFighterFigure(*w.fighter);
  w.playerAttackPosition = world->CreateChild("PlayerAttackPosition");
  w.playerAttackPosition->localPosition = {kStrikeX, kGroundY, 0};

  // The fighter places this label 0.5 right of and 2.5 above its feet; its content hangs back
  // down so that it sits just over the fighter's head.
  w.playerAttribute = world->CreateChild("PlayerAttribute");
  w.playerAttribute->localPosition = {kFighterX + 0.5f, kGroundY + 2.5f, 0};
  // The number alone, as the enemy's health above the enemy: the fist icon is the top bar's, so
  // one icon stands for the attribute once.
  AddImage(w.playerAttribute, "Frame", "Art/UI/hint_panel.svg", {-0.5f, -0.8f, 0}, {1.0f, 0.4f});
  w.attributeText = AddNumber(w.playerAttribute, "AttributeText", {-0.5f, -0.8f, 0}, {0.9f, 0.36f}, 0.28f, kGold);

  w.enemySide = world->CreateChild("EnemyBar");
  w.enemyPosition = w.enemySide->CreateChild("EnemyPosition");
  w.enemyPosition->localPosition = {kEnemyX, kGroundY, 0};
  w.enemyAttackPosition = w.enemySide->CreateChild("EnemyAttackPosition");
  w.enemyAttackPosition->localPosition = {-kStrikeX, kGroundY, 0};

  b.Link([w](const FightParts& p) {
    Script::Player* player = p.managers.player;
    player->fighter = w.fighter;
    player->playerAttribute = w.playerAttribute;
    player->attributeText = w.attributeText;
    player->playerAttackPosition = w.playerAttackPosition;
    p.managers.enemyBar->enemyPosition = w.enemyPosition;
    p.managers.enemyBar->enemyAttackPosition = w.enemyAttackPosition;
  });
  return w;
}

}  // namespace Scenes::Fight
