// One world: its enemies level by level, its board layout and the world money it pays.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Script/Fight/LocalData/EnemyData.h"
#include "Engine/Assets.h"

namespace Data {

struct WorldData {
  int32_t id = 0;
  std::vector<std::shared_ptr<const EnemyData>> enemyDatas;  // level n fights enemyDatas[n]
  std::vector<int32_t> slotValueIds;                         // the board layout, 16 ids
  int32_t money = 0;

  // Reads and checks one record file; refuses a broken one with the file and the field.
  static WorldData Read(const Engine::RecordReader& reader);
};

}  // namespace Data
