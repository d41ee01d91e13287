// One kind of board slot value: its kind, pictures by level, parameters and prices.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets.h"

namespace Data {

struct RucksackSlotValueData {
  std::string name;
  std::string effect;  // names the slot value kind (SlotValueKinds), by its short name
  int32_t id = 0;
  std::vector<Engine::Picture> photo;  // one picture a level
  std::string explain;
  std::vector<float> parameterList;
  std::vector<int32_t> moneyParameterList;
  std::string savePath;

  // Reads and checks one record file; refuses a broken one with the file and the field.
  static RucksackSlotValueData Read(const Engine::RecordReader& reader);
};

}  // namespace Data
