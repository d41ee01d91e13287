#include "Assets/Script/Select/Equipment/EquipmentItem.h"

#include <algorithm>

#include "Assets/Script/Ads/ADMgr.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Select/Equipment/EquipmentUpgradeBar.h"
#include "Engine/Log.h"
#include "Engine/NumberFormat.h"
#include "Engine/SceneObject.h"

namespace Script::Select {

void EquipmentItem::Init(EquipmentUpgradeBar* upgradeBar, const Data::EquipmentData& data, int level, int position) {
  _upgradeBar = upgradeBar;
  if (equipmentImage) equipmentImage->SetPicture(data.sprite);
  parameterList = data.parameterList;
  upGradeParameterList = data.learnParameterList;
  _explain = data.explain;
  _id = data.id;
  // A damaged save may hold a level beyond the record or below 0: show the nearest real one.
  int top = std::max(static_cast<int>(parameterList.size()) - 1, 0);
  if (level < 0 || level > top)
    Engine::Log::Warning("equipment " + std::to_string(position) + ": saved level " + std::to_string(level) +
                         " is shown as " + std::to_string(std::clamp(level, 0, top)));
  level = std::clamp(level, 0, top);
  if (nowLevelText) nowLevelText->SetText(Engine::NumberFormat::FormatInt(level));
  _nowLevel = level;
  _position = position;
  ChangeMoneyText();
  CheckMax();
  TranslateExplain(_explain);
}

std::string EquipmentItem::NameOf(int id) {
  static const struct {
    int id;
    const char* name;
  } kNames[] = {{10, "旅人钱袋"}, {20, "锋刃"},   {30, "铁甲"},    {40, "破势"},
                {50, "战意"},     {60, "战利品"}, {70, "荆棘钱袋"}};
  for (const auto& n : kNames)
    if (n.id == id) return n.name;
  return {};
}

std::string EquipmentItem::Explain() const {
  if (parameterList.empty()) return {};
  // The fight applies the entry before the level: level 0 gives nothing yet.
  auto percent = [this](int index) {
    if (index < 0) return std::string("0%");
    index = std::min(index, static_cast<int>(parameterList.size()) - 1);
    return Engine::NumberFormat::FormatGeneral(parameterList[static_cast<size_t>(index)] * 100.0f, 7) + "%";
  };
  std::string name = NameOf(_id);
  if (name.empty()) name = "装备";
  const bool top = IsMax();
  std::string out = top ? ExplainMaxForm : ExplainForm;
  const std::string pieces[] = {name, percent(_nowLevel - 1), percent(_nowLevel)};
  for (size_t i = 0; i < 3; ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    if (size_t at = out.find(mark); at != std::string::npos) out.replace(at, mark.size(), pieces[i]);
  }
  return out;
}

bool EquipmentItem::IsMax() const { return _nowLevel >= static_cast<int>(parameterList.size()) - 1; }

bool EquipmentItem::CheckMax() {
  if (!IsMax()) return false;
  if (nowLevelText) nowLevelText->SetText(MaxText);
  if (adButton) adButton->Object().SetActive(false);
  if (moneyButton) moneyButton->Object().SetActive(false);
  return true;
}

void EquipmentItem::ChangeMoneyText() {
  if (CheckMax()) return;
  if (_nowLevel < 0 || _nowLevel >= static_cast<int>(upGradeParameterList.size())) return;
  _price = upGradeParameterList[static_cast<size_t>(_nowLevel)];
  _hasPrice = true;
  if (moneyText) moneyText->SetText(Engine::NumberFormat::FormatInt(_price));
  ChangeMoneyTextColor();
}

void EquipmentItem::ChangeMoneyTextColor() {
  if (!_hasPrice || !moneyText || !_upgradeBar) return;  // a row made at its maximum has no price
  moneyText->color = _upgradeBar->GetWorldMoney() < _price ? TooDearColor : AffordableColor;
}

void EquipmentItem::TranslateExplain(const std::string& explain) {
  if (parameterList.empty()) return;
  // Below the maximum the row tells what the next level gives (the fight uses the entry before
  // the level); at the maximum there is no next level, so it tells what is in effect.
  int index = IsMax() ? std::max(_nowLevel - 1, 0) : _nowLevel;
  index = std::clamp(index, 0, static_cast<int>(parameterList.size()) - 1);
  float value = parameterList[static_cast<size_t>(index)] * 100.0f;
  if (explainText)
    explainText->SetText(
        Engine::NumberFormat::ReplaceDigitRuns(explain, Engine::NumberFormat::FormatGeneral(value, 7)));
}

void EquipmentItem::MoneyUpgrade() {
  if (CheckMax() || !_hasPrice) return;
  if (_upgradeBar && _upgradeBar->TryUseMoney(_price)) Upgrade();
}

void EquipmentItem::ADUpgrade() {
  Ads::ADMgr* ads = Ads::ADMgr::Of(GetGame()).Get();
  if (!ads || ads->Ading() || !_upgradeBar) return;
  _upgradeBar->SetADUpgrade(ads->ADRewardEffect(this, [this] { ADUpgradeAction(); }));
  ads->LoadAD(adButton ? &adButton->Object() : nullptr);
}

void EquipmentItem::ADUpgradeAction() {
  int level = _nowLevel;
  Upgrade();
  if (level == _nowLevel) Engine::Log::Warning("广告升级错误");
  // One level a video, whatever it found: a later video pays for the row it is asked for.
  if (_upgradeBar) _upgradeBar->WithdrawADUpgrade();
}

void EquipmentItem::Upgrade() {
  if (CheckMax()) return;
  _nowLevel += 1;
  if (nowLevelText) nowLevelText->SetText(Engine::NumberFormat::FormatInt(_nowLevel));
  // From the record's text every time: a value with a fraction ("12.5") leaves two runs of
  // digits in the shown text, and both would get the new value.
  TranslateExplain(_explain);
  ChangeMoneyText();
  KeepFileMgr::Of(GetGame()).SetEquipmentGrade(_nowLevel, _position);
  if (_upgradeBar) _upgradeBar->ChangeEquipmentItemMoneyText();
}

}  // namespace Script::Select
