/*
 * Creates the hint popup on the canvas and hands it to the rucksack.
 */
#include "Assets/Scenes/Fight/HintPopup.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/TipUI.h"

namespace Scenes::Fight {

HintPopup BuildHintPopup(FightBuild& b) {
  // One cell and one gap down from kBoardTopY make a full row step.
  Script::TipUI* tip = AddTipUI(b.canvas, {270, kBoardTopY + kCellSize + kCellSpacing, 0});
  b.Link([tip](const FightParts& p) { p.board.rucksack->tipUI = tip; });
  return {tip};
}

}  // namespace Scenes::Fight
