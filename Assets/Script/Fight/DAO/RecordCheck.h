// RecordCheck: the checks that look across records (unique ids, a world's layout against the slot
// values, the props against the grades and the buffs), with the same
// "FILE: field "FIELD": expected ..." messages as the checks of a single record.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Assets/Script/Fight/LocalData/BuffData.h"
#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Assets/Script/Fight/LocalData/RucksackSlotValueData.h"
#include "Assets/Script/Fight/LocalData/WorldData.h"
#include "Engine/Assets.h"

namespace Script::DAO {

class RecordCheck {
 public:
  template <class T>
  struct Loaded {
    std::string path;  // record path under the resources folder, e.g. "EquipmentData/equip_0"
    std::shared_ptr<const T> record;
  };

  // Every record of a folder with its path, in the store's order.
  template <class T>
  static std::vector<Loaded<T>> LoadFolder(Engine::AssetStore& store, std::string_view folder) {
    std::vector<Loaded<T>> out;
    for (auto& path : store.ListRecords(folder)) out.push_back({path, store.Load<T>(path)});
    return out;
  }

  // The file a record path names, in the one form every message uses.
  static std::string FileOf(std::string_view recordPath) { return Engine::AssetStore::RecordFile(recordPath); }

  [[noreturn]] static void Fail(std::string_view recordPath, std::string_view field, std::string_view expected);

  // Refuses the second of two records whose `field` (read by key) is equal.
  template <class T, class Key>
  static void Unique(const std::vector<Loaded<T>>& list, std::string_view folder, std::string_view field, Key key) {
    std::map<int32_t, const std::string*> seen;
    for (auto& l : list) {
      int32_t value = key(*l.record);
      auto [it, fresh] = seen.emplace(value, &l.path);
      if (!fresh)
        Fail(l.path, field,
             std::string("a unique ") + std::string(field) + " among the " + std::string(folder) + " records, but " +
                 FileOf(*it->second) + " has " + std::string(field) + " " + std::to_string(value) + " too");
    }
  }

  // The prop pool draws from each grade: a prop list that is not empty has every grade 1 to 3.
  static void PropGrades(const std::vector<Loaded<Data::PropData>>& props, std::string_view folder);
  // Every AddBuff prop gives a buff that has a record.
  static void PropBuffs(const std::vector<Loaded<Data::PropData>>& props,
                        const std::vector<std::shared_ptr<const Data::BuffData>>& buffs);

  // A world's board layout against the slot value records: every id matches exactly one record,
  // and no Move slot leads the marker round a loop of Move slots (that turn would never end).
  static void WorldLayout(std::string_view worldPath, const Data::WorldData& world,
                          const std::vector<Loaded<Data::RucksackSlotValueData>>& slotValues);
};

}  // namespace Script::DAO
