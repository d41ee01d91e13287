/*
 * Builds the slot upgrade panel on the canvas and hands its pictures, numbers and price label to
 * an UpgradeUI component, which the two buttons call back into. A PayableLook on the upgrade
 * button follows the player's money against the price, and an ExactValue on the panel words the
 * long-press text from the slot value at that moment. The panel is created hidden and reaches the
 * board's rucksack when BuildFight runs the links.
 */
#include "Assets/Scenes/Fight/UpgradePanel.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Fight/FightWidgets.h"
#include "Assets/Scenes/PayableLook.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Feedback/ExactValue.h"
#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/TextUI.h"

namespace Scenes::Fight {

UpgradePanel BuildUpgradePanel(FightBuild& b) {
  Engine::Image* panel = AddImage(b.canvas, "UpgradeUI", "Art/UI/panel.svg", {270, kPanelStripY, 0}, {510, 112});
  panel->blocksPointer = true;
  Engine::SceneObject* object = &panel->Object();
  auto* ui = object->AddComponent<Script::MoveTable::UpgradeUI>();
  ui->nowImage = AddImage(object, "NowImage", "Art/Board/cell.svg", {-200, -12, 0}, {58, 58});
  ui->nowParameterText = AddNumber(object, "NowParameter", {-200, 33, 0}, {100, 28}, 24, kSoft);
  AddLabel(object, "Arrow", "→", {-138, -12, 0}, {40, 40}, 34, kGold);
  ui->nextImage = AddImage(object, "NextImage", "Art/Board/cell.svg", {-76, -12, 0}, {58, 58});
  ui->nextParameterText = AddNumber(object, "NextParameter", {-76, 33, 0}, {100, 28}, 24, kGold);
  AddImage(object, "Coin", "Art/UI/coin.svg", {2, 0, 0}, {32, 32});
  ui->moneyText = AddNumber(object, "MoneyText", {52, 0, 0}, {70, 40}, 28, {}, Engine::TextAlign::Left);
  Engine::Button* upgrade = AddButton(object, "UpgradeButton", "Art/UI/button.svg", "升级", {168, 6, 0}, {120, 56}, 28);
  upgrade->AddListener(ui, [ui] { ui->Upgrade(); });
  auto* affordance = upgrade->Object().AddComponent<PayableLook>();
  // The panel and its player are tested before use, so with either missing the button shows as not
  // payable. Equal amounts count as enough: 50 coins pay a price of 50, while 49 grey the button.
  affordance->payable = [ui = Engine::Ref<Script::MoveTable::UpgradeUI>(ui)] {
    return ui && ui->player && ui->player->Money() >= ui->Money();
  };
  affordance->image = upgrade->GetComponent<Engine::Image>();
  // AddButton creates the "Text" child only for a non-empty caption, so this lookup depends on the
  // button keeping one.
  affordance->caption = upgrade->Object().Find("Text")->GetComponent<Engine::TextLabel>();
  Engine::Image* noMoney = AddImage(&upgrade->Object(), "NoMoney", "Art/UI/no_money.svg", {-40, 0, 0}, {26, 26});
  noMoney->Object().SetActive(false);
  affordance->noMoney = &noMoney->Object();
  affordance->available = PictureAt(b.scene, "Art/UI/button.svg");
  affordance->unavailable = PictureAt(b.scene, "Art/UI/button_grey.svg");
  AddCloseButton(object, {232, -38, 0})->AddListener(ui, [ui] { ui->HideUI(); });
  // A long press on the panel shows its numbers in full (the labels say "1K" from a thousand).
  auto* exact = object->AddComponent<Script::Feedback::ExactValue>();
  exact->tipOffset = {0, -86, 0};
  exact->describe = [ui] {
    Script::MoveTable::CanUpgradeSlotValue* value = ui->SlotValue();
    // The null test has to come first, as IsMax is called on the same pointer. Without a slot
    // value, or at the maximum, the text is empty because there is no next step to describe.
    if (!value || value->IsMax()) return std::string();
    using Script::Feedback::ExactValue;
    return "现在 " + ExactValue::Full(value->GetNowParameter()) + "，升级后 " +
           ExactValue::Full(value->GetNextParameter()) + "，价格 " + ExactValue::Full(ui->Money());
  };
  object->SetActive(false);

  // The rucksack is made by another builder whose result is not passed in here, so the pointer is
  // handed over in a link, once FightParts is filled.
  b.Link([ui](const FightParts& p) { p.board.rucksack->upgradeUI = ui; });
  return {ui};
}

}  // namespace Scenes::Fight
