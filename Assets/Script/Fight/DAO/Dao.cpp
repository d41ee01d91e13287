/*
 * Loads whole folders of records and runs the checks that need several records at once, such as
 * the one for repeated ids, before anything is handed out. The file paths stay attached to the
 * records until those checks are done, so that a refusal can name the file. GetWorldData differs:
 * it loads one record by number and checks it against the slot values. Callers share the record
 * objects through pointers to const.
 */
#include "Assets/Script/Fight/DAO/Dao.h"

#include <algorithm>
#include <stdexcept>

#include "Assets/Script/Fight/DAO/RecordCheck.h"
#include "Assets/Script/Fight/Equip/EquipmentType.h"
#include "Engine/Game.h"
#include "Engine/NumberFormat.h"

namespace Script::DAO {

namespace {

// Copies the pointers, not the records, in the order given, so a sort made before the call is
// kept.
template <class T>
std::vector<std::shared_ptr<const T>> Records(const std::vector<RecordCheck::Loaded<T>>& loaded) {
  std::vector<std::shared_ptr<const T>> out;
  out.reserve(loaded.size());
  for (auto& l : loaded) out.push_back(l.record);
  return out;
}

// Loads a folder whose records are keyed by `id`, refusing a repeated id.
template <class T>
std::vector<std::shared_ptr<const T>> LoadById(Engine::AssetStore& store, const char* folder) {
  auto loaded = RecordCheck::LoadFolder<T>(store, folder);
  RecordCheck::Unique(loaded, folder, "id", [](const T& r) { return r.id; });
  return Records(loaded);
}

}  // namespace

// Keeps a reference, so the store must outlive this object.
Dao::Dao(Engine::AssetStore& store) : _store(store) {}

namespace {
Engine::AssetStore& NewestAssets() {
  Engine::Game* game = Engine::Game::Newest();
  if (!game) throw std::logic_error("Dao: no game is running; pass the asset store to use");
  return game->Assets();
}
}  // namespace

// The newest game is looked up once, here; a game started later does not change the store.
Dao::Dao() : _store(NewestAssets()) {}

std::vector<std::shared_ptr<const Data::EquipmentData>> Dao::GetEquipmentDatas() {
  auto loaded = RecordCheck::LoadFolder<Data::EquipmentData>(_store, EquipmentDataPath);
  RecordCheck::Unique(loaded, EquipmentDataPath, "id", [](const Data::EquipmentData& r) { return r.id; });
  // Ids may have gaps: after the sort, ids 2, 5 and 9 stand at positions 0, 1 and 2, and the check
  // below goes by position.
  std::sort(loaded.begin(), loaded.end(), [](const auto& a, const auto& b) { return a.record->id < b.record->id; });
  // The position in id order is the kind; the money kinds pay a share, and a negative one would take.
  using Equip::EquipmentType;
  for (EquipmentType kind :
       {EquipmentType::AddMoneyByMove, EquipmentType::AddMoneyByAttack, EquipmentType::AddMoneyByBeAttack}) {
    auto position = static_cast<size_t>(kind);
    // With fewer records than kinds, a kind without a record has nothing to check.
    if (position >= loaded.size()) continue;
    const std::vector<float>& shares = loaded[position].record->parameterList;
    // The test is written as not >= 0 so that NaN is refused along with negatives; 0 passes.
    for (size_t i = 0; i < shares.size(); ++i)
      if (!(shares[i] >= 0))
        RecordCheck::Fail(loaded[position].path, Engine::RecordReader::EntryOf("parameterList", i),
                          "a share of 0 or more paid as money (this is equipment " + std::to_string(position) +
                              " in id order, a money kind), found " +
                              Engine::NumberFormat::FormatGeneral(shares[i], 7));
  }
  return Records(loaded);
}

std::vector<std::shared_ptr<const Data::PropData>> Dao::GetPropDataList() {
  auto loaded = RecordCheck::LoadFolder<Data::PropData>(_store, PropDataPath);
  RecordCheck::Unique(loaded, PropDataPath, "id", [](const Data::PropData& r) { return r.id; });
  RecordCheck::PropGrades(loaded, PropDataPath);
  // Buff records are loaded only when some prop gives one, so a prop list without such props does
  // not depend on the buff folder.
  bool givesBuffs =
      std::any_of(loaded.begin(), loaded.end(), [](auto& l) { return l.record->propScript == "AddBuff"; });
  if (givesBuffs) RecordCheck::PropBuffs(loaded, LoadById<Data::BuffData>(_store, BuffDataPath));
  return Records(loaded);
}

std::map<int32_t, std::vector<float>> Dao::GetRewardProbability() {
  auto loaded = RecordCheck::LoadFolder<Data::RewardRateProbabilityInLevelData>(_store, RewardDataPath);
  // Levels are the keys of the map: a second record for a level is refused, not merged.
  RecordCheck::Unique(loaded, RewardDataPath, "level", [](const auto& r) { return r.level; });
  std::map<int32_t, std::vector<float>> out;
  for (auto& l : loaded) out.emplace(l.record->level, l.record->probability);
  return out;
}

std::vector<std::shared_ptr<const Data::RucksackSlotValueData>> Dao::GetRucksackSlotValueDataList() {
  return LoadById<Data::RucksackSlotValueData>(_store, RucksackSlotValueDataPath);
}

std::shared_ptr<const Data::WorldData> Dao::GetWorldData(int id) {
  std::string path = WorldDataPath + std::to_string(id);
  auto world = _store.Load<Data::WorldData>(path);
  // A missing world is answered with null before any slot values are loaded; a world that fails
  // the layout check is refused instead.
  if (!world) return nullptr;
  auto slotValues = RecordCheck::LoadFolder<Data::RucksackSlotValueData>(_store, RucksackSlotValueDataPath);
  RecordCheck::Unique(slotValues, RucksackSlotValueDataPath, "id", [](const auto& r) { return r.id; });
  RecordCheck::WorldLayout(path, *world, slotValues);
  return world;
}

std::vector<std::shared_ptr<const Data::BuffData>> Dao::GetBuffData() {
  return LoadById<Data::BuffData>(_store, BuffDataPath);
}

std::vector<std::shared_ptr<const Data::GameEventData>> Dao::GetGameEventData() {
  return LoadById<Data::GameEventData>(_store, GameEventPath);
}

}  // namespace Script::DAO
