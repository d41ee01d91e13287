/*
 * Builds a WorldData from one record, checking each list or amount as it is read and handing a
 * broken one to the reader's Fail with what was expected.
 */
#include "Assets/Script/Fight/LocalData/WorldData.h"

#include <string>

namespace Data {

namespace {
// The board has 16 slots and a world layout fills every one.
constexpr size_t BoardSlotCount = 16;
}  // namespace

WorldData WorldData::Read(const Engine::RecordReader& reader) {
  WorldData d;
  d.id = reader.Int("id");
  for (const std::string& path : reader.TextList("enemyDatas")) {
    // The order of the list is kept, because the level number indexes enemyDatas; a path listed
    // twice gives two levels.
    auto enemy = reader.Store().Load<EnemyData>(path);
    if (!enemy) reader.Fail("enemyDatas", "paths of EnemyData records, but there is no record at \"" + path + "\"");
    d.enemyDatas.push_back(std::move(enemy));
  }
  if (d.enemyDatas.empty()) reader.Fail("enemyDatas", "at least one enemy (one a level)");
  d.slotValueIds = reader.IntList("slotValueIds");
  if (d.slotValueIds.size() != BoardSlotCount)
    reader.Fail("slotValueIds",
                "16 slot value ids (one for each board slot), found " + std::to_string(d.slotValueIds.size()));
  d.money = reader.Int("money");
  // 0 passes, so a world may pay nothing.
  if (d.money < 0) reader.Fail("money", "world money of 0 or more, found " + std::to_string(d.money));
  return d;
}

}  // namespace Data
