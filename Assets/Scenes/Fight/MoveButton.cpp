/*
 * Builds the move button with its script on the same object, leaves it hidden, and links both
 * ways: the script gets the rucksack, and the enemy bar gets the script.
 */
#include "Assets/Scenes/Fight/MoveButton.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"

namespace Scenes::Fight {

MoveButton BuildMoveButton(FightBuild& b) {
  Engine::Button* button =
      AddButton(b.canvas, "MoveTableButton", "Art/UI/button.svg", "移动", {270, kMoveButtonY, 0}, {280, 84}, 38);
  auto* move = button->Object().AddComponent<Script::MoveTable::MoveTableButton>();
  // Only the button's object is switched off; the pointer returned below stays valid for the
  // links.
  button->Object().SetActive(false);

  b.Link([move](const FightParts& p) {
    move->rucksack = p.board.rucksack;
    p.managers.enemyBar->moveTableButton = move;
  });
  return {move};
}

}  // namespace Scenes::Fight
