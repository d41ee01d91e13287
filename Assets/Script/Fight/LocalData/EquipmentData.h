// One piece of equipment bought between runs; its position in the id-sorted list is its kind.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets.h"

namespace Data {

struct EquipmentData {
  int32_t id = 0;
  Engine::Picture sprite;
  std::string explain;
  std::vector<float> parameterList;         // effect by level
  std::vector<int32_t> learnParameterList;  // price of the upgrade from level L, at index L

  // Reads and checks one record file; refuses a broken one with the file and the field.
  static EquipmentData Read(const Engine::RecordReader& reader);
};

}  // namespace Data
