// Equipment: one bought equipment in the fight: its record's effect list and the entry in use.
#pragma once
#include <memory>
#include <vector>

namespace Script::Equip {

class Equipment {
 public:
  // nowLevel is the saved level (1 or more); the entry in use is nowLevel - 1.
  Equipment(int nowLevel, std::shared_ptr<const std::vector<float>> list);

  std::shared_ptr<const std::vector<float>> ParameterList;  // the record's parameterList, shared
  int NowLevel = 0;

  // The effect value in use; 0 (logged) when the saved level is beyond the record's list.
  float GetNowParameter() const;
};

}  // namespace Script::Equip
