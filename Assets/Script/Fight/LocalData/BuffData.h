// One buff: a timed modifier of the rules.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets.h"

namespace Data {

struct BuffData {
  int32_t id = 0;  // equals its BuffType value
  std::string name;
  std::string description;
  int32_t defaultTime = 0;  // duration in turns
  Engine::Picture sprite;
  float parameter = 0;

  // Reads and checks one record file; refuses a broken one with the file and the field.
  static BuffData Read(const Engine::RecordReader& reader);
};

}  // namespace Data
