/*
 * Turns a saved level, counted from 1, into an entry of a shared parameter list.
 */
#include "Assets/Script/Fight/Equip/Equipment.h"

#include <string>

#include "Engine/Log.h"

namespace Script::Equip {

Equipment::Equipment(int nowLevel, std::shared_ptr<const std::vector<float>> list)
    : ParameterList(std::move(list)), NowLevel(nowLevel - 1) {}

float Equipment::GetNowParameter() const {
  // Level 1 reads entry 0; a null list or an index outside it ends in 0.
  if (!ParameterList || NowLevel < 0 || NowLevel >= static_cast<int>(ParameterList->size())) {
    Engine::Log::Error("Equipment: saved level " + std::to_string(NowLevel + 1) +
                       " has no entry in its record; it gives 0");
    return 0;
  }
  return (*ParameterList)[static_cast<size_t>(NowLevel)];
}

}  // namespace Script::Equip
