/*
 * Builds the board under the canvas as a seven-column grid whose Rucksack component gets its cell
 * template and pictures here, then a second canvas child that draws the walking marks over it. The
 * returned Board hands the Rucksack to links of other builders, such as the slot explanation's.
 */
#include "Assets/Scenes/Fight/Board.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/FightInit.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/BoardIntent.h"
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Player.h"

namespace Scenes::Fight {

Board BuildBoard(FightBuild& b) {
  Engine::SceneObject* object = b.canvas->CreateChild("Rucksack");
  // Puts the middle of the seven columns on x 270: the first centre lies three steps of cell plus
  // spacing to the left, the fourth at 270 itself.
  object->localPosition = {270 - 3 * (kCellSize + kCellSpacing), kBoardTopY, 0};
  auto* grid = object->AddComponent<Engine::GridLayout>();
  grid->columns = 7;
  grid->cellSize = {kCellSize, kCellSize};
  grid->spacing = {kCellSpacing, kCellSpacing};
  Board board;
  auto* rucksack = board.rucksack = object->AddComponent<Script::MoveTable::Rucksack>();
  // Three rows of the seven columns set above; the two numbers belong together.
  rucksack->slotSum = 21;
  rucksack->moveTime = 0.25f;
  rucksack->rucksackSlot = b.assets.FindTemplate(kCellTemplatePath);
  rucksack->blockSprite = PictureAt(b.scene, "Art/Board/block.svg");

  // Over the cells: the way the marker walks and, while the turn waits, where 1 to 5 steps land.
  auto* intent = b.canvas->CreateChild("BoardIntent")->AddComponent<Script::MoveTable::BoardIntent>();
  intent->rucksack = rucksack;
  intent->arrowRight = PictureAt(b.scene, "Art/Board/arrow_right.svg");
  intent->arrowLeft = PictureAt(b.scene, "Art/Board/arrow_left.svg");
  intent->arrowDown = PictureAt(b.scene, "Art/Board/arrow_down.svg");
  intent->arrowUp = PictureAt(b.scene, "Art/Board/arrow_up.svg");
  intent->landing = PictureAt(b.scene, "Art/Board/landing.svg");
  intent->levelBadge = PictureAt(b.scene, "Art/Board/level.svg");
  // The move button comes from another builder, so it is fetched when the links run;
  // moveTableButton must be set by then, as it is dereferenced unchecked.
  b.Link([intent](const FightParts& p) { intent->moveButton = &p.moveButton.moveTableButton->Object(); });

  return board;
}

}  // namespace Scenes::Fight
