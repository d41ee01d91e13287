/*
 * Builds the table of bought equipment once, when the component is created, and answers lookups
 * from it. Records and levels are matched by position, and that position is also the key, so the
 * order of the record list must agree with the values of EquipmentType.
 */
#include "Assets/Script/Fight/Equip/EquipmentBar.h"

#include <string>
#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Run/DailyRun.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"

namespace Script::Equip {

void EquipmentBar::OnCreate() {
  _dictionary.clear();
  DAO::Dao dao(GetScene().GetGame().Assets());
  auto list = dao.GetEquipmentDatas();
  // The player's levels, or the day's in a daily run.
  std::vector<int> counts;
  // A missing record still adds a 0, which keeps counts in line with the list's positions.
  for (const auto& record : list) counts.push_back(record ? static_cast<int>(record->parameterList.size()) : 0);
  auto levels = Run::RunEquipment(KeepFileMgr::Of(GetGame()), counts);
  for (size_t i = 0; i < list.size() && i < levels.size(); ++i) {
    int level = levels[i];
    if (level == 0 || !list[i]) continue;
    if (level < 0) {
      Engine::Log::Warning("EquipmentBar: saved level " + std::to_string(level) + " of equipment " + std::to_string(i) +
                           " is not a level; it counts as not bought");
      continue;
    }
    // The list is shared with the record, which outlives every scene.
    std::shared_ptr<const std::vector<float>> parameters(list[i], &list[i]->parameterList);
    // `parameters` points at the vector but shares ownership of the whole record, so the list
    // cannot go before the Equipment does.
    _dictionary.emplace(static_cast<int>(i), Equipment(level, std::move(parameters)));
  }
}

bool EquipmentBar::TryGetEquipment(EquipmentType equipmentType, Equipment*& equipment) {
  auto it = _dictionary.find(static_cast<int>(equipmentType));
  if (it == _dictionary.end()) {
    equipment = nullptr;
    return false;
  }
  // Points into the map itself, so it is good only until OnCreate clears the table or the bar is
  // destroyed.
  equipment = &it->second;
  return true;
}

}  // namespace Script::Equip
