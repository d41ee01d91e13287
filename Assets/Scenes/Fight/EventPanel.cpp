/*
 * Builds the event panel hidden, with its text and a close button that calls HideUI, and leaves a
 * link that hands its GameEventUI to the board's Rucksack.
 */
#include "Assets/Scenes/Fight/EventPanel.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/MoveTable/GameEventUI.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"

namespace Scenes::Fight {

EventPanel BuildEventPanel(FightBuild& b) {
  Engine::Image* panel = AddImage(b.canvas, "GameEventUI", "Art/UI/panel.svg", {270, kPanelStripY, 0}, {510, 112});
  panel->blocksPointer = true;
  Engine::SceneObject* object = &panel->Object();
  auto* ui = object->AddComponent<Script::MoveTable::GameEventUI>();
  // The text box spans x -233 to 197 about the panel's centre, which leaves the right end free for
  // the close button at 232.
  ui->explainText = AddLabel(object, "ExplainText", "", {-18, 0, 0}, {430, 92}, 24, kSoft);
  ui->closeButton = AddCloseButton(object, {232, -38, 0});
  ui->closeButton->AddListener(ui, [ui] { ui->HideUI(); });
  object->SetActive(false);

  b.Link([ui](const FightParts& p) { p.board.rucksack->gameEventUI = ui; });
  return {ui};
}

}  // namespace Scenes::Fight
