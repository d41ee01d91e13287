#include "Assets/Script/Fight/Prop/ActionPropBar.h"

#include <algorithm>
#include <string>

#include "Engine/Log.h"

namespace Script::Prop {

std::vector<int>& ActionPropBar::Slots() {
  if (_slotIds.empty()) _slotIds.assign(static_cast<size_t>(std::max(barSlotCount, 0)), 0);
  return _slotIds;
}

void ActionPropBar::AddProp(const std::shared_ptr<const Data::PropData>& propData) {
  if (!propData) return;
  std::vector<int>& slots = Slots();
  if (slots.empty()) return;
  auto empty = std::find(slots.begin(), slots.end(), 0);
  if (empty == slots.end()) empty = slots.begin();
  *empty = propData->id;
}

void ActionPropBar::SetProp(int position, const std::shared_ptr<const Data::PropData>& propData) {
  if (!propData) return;
  std::vector<int>& slots = Slots();
  if (position < 0 || position >= static_cast<int>(slots.size())) {
    Engine::Log::Warning("ActionPropBar: no slot " + std::to_string(position) + " for prop " +
                         std::to_string(propData->id));
    return;
  }
  slots[static_cast<size_t>(position)] = propData->id;
}

std::vector<int> ActionPropBar::GetHavePropIds() { return Slots(); }

}  // namespace Script::Prop
