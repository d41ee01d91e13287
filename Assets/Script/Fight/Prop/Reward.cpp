/*
 * Fills a reward entry from its prop record and hands that record to the bar when pressed.
 */
#include "Assets/Script/Fight/Prop/Reward.h"

#include "Assets/Script/Fight/Prop/ShowPropBar.h"

namespace Script::Prop {

void Reward::Init(std::shared_ptr<const Data::PropData> propData, ShowPropBar* bar) {
  _propData = std::move(propData);
  _bar = bar;
  if (!_propData) return;
  if (propImage) propImage->SetPicture(_propData->sprite);
  if (propExplain) propExplain->SetText(_propData->explain);
  const int grade = _propData->grade;
  if (grade1) grade1->SetActive(grade == 1);
  if (grade2) grade2->SetActive(grade == 2);
  if (grade3) grade3->SetActive(grade != 1 && grade != 2);
}

bool Reward::OnPointerPressed(const Engine::PointerEvent&) {
  // The bar's AddProp ends the reward and destroys every entry, and it ignores calls once no
  // reward is open.
  if (_bar && _propData) _bar->AddProp(_propData);
  return true;
}

}  // namespace Script::Prop
