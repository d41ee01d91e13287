// One random board event.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets.h"

namespace Data {

struct GameEventData {
  int32_t id = 0;
  std::string explain;
  std::string script;  // names the event kind (GameEventKinds), by its short name
  std::vector<float> parameterList;

  // Reads and checks one record file; refuses a broken one with the file and the field.
  static GameEventData Read(const Engine::RecordReader& reader);
};

}  // namespace Data
