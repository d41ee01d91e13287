/*
 * Reads one world record and loads every enemy record it names, then checks that there is at least
 * one enemy, a full board layout and no negative money. An error inside an enemy's record is
 * caught and reported again from the world's side, so the message leads from the world's entry to
 * the enemy's field.
 */
#include "Assets/Script/Fight/LocalData/WorldData.h"

#include <memory>
#include <string>
#include <vector>

namespace Data {

namespace {
// The board has 16 slots and a world layout fills every one.
constexpr size_t BoardSlotCount = 16;
}  // namespace

WorldData WorldData::Read(const Engine::RecordReader& reader) {
  WorldData d;
  d.id = reader.Int("id");
  const std::vector<std::string> enemies = reader.TextList("enemyDatas");
  for (size_t i = 0; i < enemies.size(); ++i) {
    const std::string& path = enemies[i];
    std::shared_ptr<const EnemyData> enemy;
    try {
      enemy = reader.Store().Load<EnemyData>(path);
    } catch (const Engine::RecordError& e) {
      // Told from the world too: which of its enemies, and which field of that enemy's record.
      const std::string what = e.what(), place = Engine::RecordReader::EntryOf("enemyDatas", i);
      const std::string head = Engine::AssetStore::RecordFile(path) + ": field \"", expected = "\": expected ";
      // rfind with position 0 can match only at the start, so this asks whether the message begins
      // with `head`. The field name is then the text up to the next `": expected `: for a field
      // "hp" the world reports `place` followed by ".hp".
      const size_t close = what.rfind(head, 0) == 0 ? what.find(expected, head.size()) : std::string::npos;
      // A message of another shape has no field to pick out, so the whole entry is named instead.
      if (close == std::string::npos) reader.Fail(place, "a readable EnemyData record, but " + what);
      reader.Fail(place + "." + what.substr(head.size(), close - head.size()),
                  "a readable EnemyData record, but " + what);
    }
    if (!enemy)
      reader.Fail(Engine::RecordReader::EntryOf("enemyDatas", i),
                  "the path of an EnemyData record, but there is no record at \"" + path + "\"");
    d.enemyDatas.push_back(std::move(enemy));
  }
  if (d.enemyDatas.empty()) reader.Fail("enemyDatas", "at least one enemy (one a level)");
  d.slotValueIds = reader.IntList("slotValueIds");
  if (d.slotValueIds.size() != BoardSlotCount)
    reader.Fail("slotValueIds",
                "16 slot value ids (one for each board slot), found " + std::to_string(d.slotValueIds.size()));
  d.money = reader.Int("money");
  if (d.money < 0) reader.Fail("money", "world money of 0 or more, found " + std::to_string(d.money));
  return d;
}

}  // namespace Data
