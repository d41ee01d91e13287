#include "Assets/Scenes/Fight/ExplainPanel.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"

namespace Scenes::Fight {

ExplainPanel BuildExplainPanel(FightBuild& b) {
  // An opaque backing (inset, so the panel's rounded border hides its corners) keeps the panel
  // below from showing through.
  Engine::Image* backing = AddImage(b.canvas, "SlotValueExplainUI", "", {270, kPanelStripY, 0}, {490, 92},
                                    Engine::Color::FromBytes(16, 22, 52));
  ExplainPanel explain;
  explain.panel = &backing->Object();
  AddImage(explain.panel, "Panel", "Art/UI/panel.svg", {0, 0, 0}, {510, 112});
  explain.explainText = AddLabel(explain.panel, "ExplainText", "", {0, 0, 0}, {470, 96}, 26, kSoft);
  // A value's note (an attack slot's colour) in a box of its own above, over the board's last row.
  Engine::Image* note =
      AddImage(explain.panel, "NoteBox", "", {0, -(46 + 6 + 52), 0}, {490, 100}, Engine::Color::FromBytes(16, 22, 52));
  AddImage(&note->Object(), "Panel", "Art/UI/panel.svg", {0, 0, 0}, {510, 120});
  explain.note = &note->Object();
  explain.noteText = AddLabel(explain.note, "NoteText", "", {0, 0, 0}, {470, 96}, 20, kGold);
  explain.note->SetActive(false);
  explain.panel->SetActive(false);

  b.Link([explain](const FightParts& p) {
    p.board.rucksack->slotValueExplainUI = explain.panel;
    p.board.rucksack->slotValueExplainText = explain.explainText;
    p.board.rucksack->slotValueExplainNote = explain.note;
    p.board.rucksack->slotValueExplainNoteText = explain.noteText;
  });
  return explain;
}

}  // namespace Scenes::Fight
