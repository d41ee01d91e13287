// One usable prop.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets.h"

namespace Data {

struct PropData {
  int32_t id = 0;     // never 0: 0 stands for an empty prop slot in the save
  int32_t grade = 1;  // 1 to 3
  Engine::Picture sprite;
  std::string propScript;  // names the prop kind (PropKinds), by its short name
  std::string explain;
  std::vector<float> parameterList;

  // Reads and checks one record file; refuses a broken one with the file and the field.
  static PropData Read(const Engine::RecordReader& reader);
};

}  // namespace Data
