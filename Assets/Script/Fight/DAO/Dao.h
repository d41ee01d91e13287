// Dao: the loader through which every part of the game obtains its data records. It has no state;
// every call loads from the asset store (which keeps the records it has read).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Script/Fight/LocalData/BuffData.h"
#include "Assets/Script/Fight/LocalData/EnemyData.h"
#include "Assets/Script/Fight/LocalData/EquipmentData.h"
#include "Assets/Script/Fight/LocalData/GameEventData.h"
#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Assets/Script/Fight/LocalData/RewardRateProbabilityInLevelData.h"
#include "Assets/Script/Fight/LocalData/RucksackSlotValueData.h"
#include "Assets/Script/Fight/LocalData/WorldData.h"

namespace Engine {
class AssetStore;
}

namespace Script::DAO {

class Dao {
 public:
  static constexpr const char* EquipmentDataPath = "EquipmentData";
  static constexpr const char* PropDataPath = "PropData";
  static constexpr const char* RewardDataPath = "RewardProbability";
  static constexpr const char* BuffDataPath = "BuffData";
  static constexpr const char* GameEventPath = "GameEventData";
  static constexpr const char* RucksackSlotValueDataPath = "SlotValueData";
  static constexpr const char* WorldDataPath = "WorldData/wd_";

  explicit Dao(Engine::AssetStore& store);
  // Over the newest game's records, for callers outside a game; the game's own code passes its store.
  Dao();

  std::vector<std::shared_ptr<const Data::EquipmentData>> GetEquipmentDatas();  // sorted by id
  std::vector<std::shared_ptr<const Data::PropData>> GetPropDataList();
  std::map<int32_t, std::vector<float>> GetRewardProbability();
  std::vector<std::shared_ptr<const Data::RucksackSlotValueData>> GetRucksackSlotValueDataList();
  std::shared_ptr<const Data::WorldData> GetWorldData(int id);  // null when there is no record
  std::vector<std::shared_ptr<const Data::BuffData>> GetBuffData();
  std::vector<std::shared_ptr<const Data::GameEventData>> GetGameEventData();

 private:
  Engine::AssetStore& _store;
};

}  // namespace Script::DAO
