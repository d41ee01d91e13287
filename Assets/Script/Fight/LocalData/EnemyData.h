// One enemy of a world: its attack factor and its figure.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets.h"

namespace Data {

struct EnemyData {
  int32_t id = 0;
  float attackMultiplyingPower = 1;
  const Engine::Template* enemyTemplate = nullptr;  // carries the child markers "Top" and "Bottom"
  std::string savePath;

  // Reads and checks one record file; refuses a broken one with the file and the field.
  static EnemyData Read(const Engine::RecordReader& reader);
};

}  // namespace Data
