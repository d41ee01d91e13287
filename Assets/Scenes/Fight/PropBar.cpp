#include "Assets/Scenes/Fight/PropBar.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/FightInit.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"

namespace Scenes::Fight {

PropBar BuildPropBar(FightBuild& b) {
  Engine::SceneObject* object =
      &AddImage(b.canvas, "ActionPropBar", "Art/UI/hint_panel.svg", {270, kPropBarY, 0}, {500, 64})->Object();
  auto* bar = object->AddComponent<Script::Prop::ActionPropBar>();
  object->SetActive(false);

  b.Link([bar](const FightParts& p) {
    bar->enemyBar = p.managers.enemyBar;
    bar->rucksack = p.board.rucksack;
    bar->buffBar = p.buffs.buffBar;
    p.managers.enemyBar->actionPropBar = bar;
    p.managers.gameEventBar->actionPropBar = bar;
    p.managers.levelMgr->actionPropBar = bar;
    p.managers.fightInit->actionPropBar = bar;
  });
  return {bar};
}

}  // namespace Scenes::Fight
