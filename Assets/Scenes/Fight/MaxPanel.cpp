/*
 * Builds the maximum-level panel, hidden at first, and gives it to both the upgrade panel and the
 * rucksack. The long-press text does not draw on this panel's own label: it asks the upgrade panel
 * for its slot value, so the two panels must stay linked.
 */
#include "Assets/Scenes/Fight/MaxPanel.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Feedback/ExactValue.h"
#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"
#include "Assets/Script/Fight/MoveTable/MaxUI.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/TextUI.h"

namespace Scenes::Fight {

MaxPanel BuildMaxPanel(FightBuild& b) {
  Engine::Image* panel = AddImage(b.canvas, "MaxUI", "Art/UI/panel.svg", {270, kPanelStripY, 0}, {320, 112});
  panel->blocksPointer = true;
  Engine::SceneObject* object = &panel->Object();
  auto* ui = object->AddComponent<Script::MoveTable::MaxUI>();
  ui->image = AddImage(object, "Image", "Art/Board/cell.svg", {-96, 0, 0}, {62, 62});
  ui->text = AddNumber(object, "Parameter", {-10, 0, 0}, {90, 40}, 30, kSoft);
  AddLabel(object, "Caption", "Max", {74, 0, 0}, {90, 44}, 36, kGold);
  AddCloseButton(object, {137, -38, 0})->AddListener(ui, [ui] { ui->HideUI(); });
  // A long press on the panel shows the effect value in full.
  auto* exact = object->AddComponent<Script::Feedback::ExactValue>();
  // Negative y is up: 86 is 30 more than half the panel's height (112 / 2 = 56), which takes the
  // tip past the top edge.
  exact->tipOffset = {0, -86, 0};
  object->SetActive(false);

  b.Link([ui, exact](const FightParts& p) {
    Script::MoveTable::UpgradeUI* upgrade = p.upgrade.upgradeUI;
    exact->describe = [upgrade] {
      // Asked for on each call, so the text follows the upgrade panel's current slot value;
      // without one the description is empty.
      Script::MoveTable::CanUpgradeSlotValue* value = upgrade->SlotValue();
      return value ? "现在 " + Script::Feedback::ExactValue::Full(value->GetNowParameter()) + "（已满级）"
                   : std::string();
    };
    p.upgrade.upgradeUI->maxUI = ui;
    p.board.rucksack->maxUI = ui;
  });
  return {ui};
}

}  // namespace Scenes::Fight
