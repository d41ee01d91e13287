/*
 * Sells levels of one slot value, one per press. ShowUI stores the value and UpdateUI stores its
 * price; Upgrade charges that stored price and then redraws, so the next press pays the next
 * price. Once the value reaches its top level, the maximum-level panel is shown and this one is
 * hidden.
 */
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"

#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"
#include "Assets/Script/Fight/MoveTable/MaxUI.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Fight/Tool/Arithmetic.h"
#include "Assets/Script/Fight/Tool/Required.h"

namespace Script::MoveTable {

// The pictures, the labels and the sound only show the offer; the price rule needs the fighter and
// the top level needs its own panel.
void UpgradeUI::OnCreate() {
  Adopt(player, FightContext::Of(GetScene()).player);
  Tool::CheckRequired("UpgradeUI", {{"player", player}, {"maxUI", maxUI}});
}

// Null is stored too, which makes a later Upgrade() do nothing; the panel's visibility stays as it
// was.
void UpgradeUI::ShowUI(CanUpgradeSlotValue* canUpgradeSlotValue) {
  _slotValue = canUpgradeSlotValue;
  if (!canUpgradeSlotValue) return;
  if (!canUpgradeSlotValue->IsMax()) {
    Object().SetActive(true);
    UpdateUI();
  } else {
    ShowMax();
    Object().SetActive(false);
  }
}

void UpgradeUI::Upgrade() {
  CanUpgradeSlotValue* value = _slotValue.Get();
  if (!value) return;
  // Equal money is enough: 50 held against a price of 50 leaves 0. With less, nothing is spent and
  // the offer is only redrawn.
  if (player->Money() >= _money) {
    player->ChangeMoney(-_money);
    value->Upgrade(1);
    if (upgradeSource) upgradeSource->Play();
  }
  if (!value->IsMax()) {
    UpdateUI();
  } else {
    ShowMax();
    HideUI();
  }
}

void UpgradeUI::HideUI() { Object().SetActive(false); }

void UpgradeUI::UpdateUI() {
  CanUpgradeSlotValue* value = _slotValue.Get();
  if (!value) return;
  if (nowImage) nowImage->picture = value->GetNowSprite();
  if (nextImage) nextImage->picture = value->GetNextSprite();
  // The current value alone picks the form of both numbers.
  float now = value->GetNowParameter();
  float next = value->GetNextParameter();
  // Exactly 100 keeps its fraction form; a current value of 100.5 has both numbers truncated.
  if (now > 100) {
    if (nowParameterText) nowParameterText->ShowText(Tool::Trunc(now));
    if (nextParameterText) nextParameterText->ShowText(Tool::Trunc(next));
  } else {
    if (nowParameterText) nowParameterText->ShowText(now);
    if (nextParameterText) nextParameterText->ShowText(next);
  }
  // Stored even when there is no price label, since Upgrade() charges this number.
  _money = value->GetNowMoney();
  if (moneyText) {
    moneyText->ShowText(_money);
    bool canPay = player->Money() >= _money;
    if (moneyText->text) moneyText->text->color = canPay ? AffordColor : TooDearColor;
  }
}

void UpgradeUI::ShowMax() {
  CanUpgradeSlotValue* value = _slotValue.Get();
  if (!value) return;
  maxUI->Object().SetActive(true);
  maxUI->Init(value->GetNowSprite(), value->GetNowParameter());
}

}  // namespace Script::MoveTable
