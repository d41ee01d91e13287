/*
 * Fills the screen with equipment rows and serves as their shared cashier. A row pays through
 * TryUseMoney, raises its own level, then calls ChangeEquipmentItemMoneyText so the whole list
 * recolours against the smaller bank. The token of the one pending video reward is kept here too,
 * and goes on payout, replacement or destruction.
 */
#include "Assets/Script/Select/Equipment/EquipmentUpgradeBar.h"

#include "Assets/Script/Ads/ADMgr.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Select/Equipment/EquipmentItem.h"
#include "Engine/Game.h"
#include "Engine/NumberFormat.h"
#include "Engine/Scene.h"

namespace Script::Select {

void EquipmentUpgradeBar::OnCreate() {
  _dao = std::make_unique<DAO::Dao>(GetGame().Assets());
  auto list = _dao->GetEquipmentDatas();
  auto levels = KeepFileMgr::Of(GetGame()).GetEquipmentGrade(static_cast<int>(list.size()));
  // The index is also the position a row saves its level under, so a null record is skipped
  // without shifting the rows after it.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) CreateInstance(*list[i], levels[i], static_cast<int>(i));
}

// Leaving scene 1 takes the rows away; their video registration goes with them.
void EquipmentUpgradeBar::OnDestroyed() { WithdrawADUpgrade(); }

void EquipmentUpgradeBar::SetADUpgrade(Engine::CallbackToken token) {
  // The old registration goes first: once its token is overwritten, nothing here could remove it.
  WithdrawADUpgrade();
  _adToken = token;
}

void EquipmentUpgradeBar::WithdrawADUpgrade() {
  if (_adToken == 0) return;
  if (Ads::ADMgr* ads = Ads::ADMgr::Of(GetGame()).Get()) ads->RemoveRewardEffect(_adToken);
  _adToken = 0;
}

void EquipmentUpgradeBar::CreateInstance(const Data::EquipmentData& data, int nowLevel, int position) {
  if (!equipmentItemTemplate) return;
  Engine::SceneObject* row = GetScene().Instantiate(*equipmentItemTemplate, content.Get());
  auto* item = row->GetComponent<EquipmentItem>();
  if (!item) return;
  item->Init(this, data, nowLevel, position);
  _list.push_back(item);
}

// The bank itself, not the label: the rows may be built before the select screen fills the label.
int EquipmentUpgradeBar::GetWorldMoney() const { return KeepFileMgr::Of(GetGame()).GetWorldMoney(); }

bool EquipmentUpgradeBar::TryUseMoney(int money) {
  int a = GetWorldMoney();
  if (a < money) return false;
  KeepFileMgr::Of(GetGame()).ReduceWorldMoney(-money);
  // Worked out from the amount read before paying: 500 banked and a price of 120 show 380.
  if (worldMoneyText) worldMoneyText->SetText(Engine::NumberFormat::FormatInt(static_cast<int64_t>(a) - money));
  return true;
}

void EquipmentUpgradeBar::ChangeEquipmentItemMoneyText() {
  for (auto& item : _list)
    if (item) item->ChangeMoneyTextColor();
}

}  // namespace Script::Select
