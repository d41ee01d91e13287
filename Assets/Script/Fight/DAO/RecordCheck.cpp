/*
 * Checks loaded records against each other and throws Engine::RecordError at the first mismatch,
 * so one call reports at most one problem. Props are tested for grade coverage and for buff ids
 * that exist. A world's slot ids are first resolved to slot value records, and the Move slots are
 * then followed over that resolved board.
 */
#include "Assets/Script/Fight/DAO/RecordCheck.h"

#include <cmath>
#include <set>

namespace Script::DAO {

void RecordCheck::Fail(std::string_view recordPath, std::string_view field, std::string_view expected) {
  throw Engine::RecordError(FileOf(recordPath) + ": field \"" + std::string(field) + "\": expected " +
                            std::string(expected));
}

void RecordCheck::PropGrades(const std::vector<Loaded<Data::PropData>>& props, std::string_view folder) {
  if (props.empty()) return;
  for (int32_t grade = 1; grade <= 3; ++grade) {
    bool found = false;
    for (auto& l : props) found = found || l.record->grade == grade;
    // Names the folder instead of going through Fail, since a missing grade belongs to no single
    // record.
    if (!found)
      throw Engine::RecordError(Engine::AssetStore::RecordFolder(folder) +
                                ": field \"grade\": expected at least one prop of each grade from 1 to 3 (rewards, the "
                                "shop and the board events draw from every grade), but none has grade " +
                                std::to_string(grade));
  }
}

void RecordCheck::PropBuffs(const std::vector<Loaded<Data::PropData>>& props,
                            const std::vector<std::shared_ptr<const Data::BuffData>>& buffs) {
  for (auto& l : props) {
    if (l.record->propScript != "AddBuff") continue;
    // The reader has made sure the first entry is a whole buff id.
    auto id = static_cast<int32_t>(l.record->parameterList[0]);
    bool found = false;
    for (auto& b : buffs) found = found || b->id == id;
    if (!found)
      Fail(l.path, "parameterList[0]",
           "the id of a BuffData record, found " + std::to_string(id) + ", which no BuffData record has");
  }
}

void RecordCheck::WorldLayout(std::string_view worldPath, const Data::WorldData& world,
                              const std::vector<Loaded<Data::RucksackSlotValueData>>& slotValues) {
  // Borrowed pointers: the records stay owned by slotValues, which outlives this call.
  std::vector<const Data::RucksackSlotValueData*> board;
  for (size_t i = 0; i < world.slotValueIds.size(); ++i) {
    int32_t id = world.slotValueIds[i];
    std::vector<const Loaded<Data::RucksackSlotValueData>*> matches;
    for (auto& l : slotValues)
      if (l.record->id == id) matches.push_back(&l);
    if (matches.size() != 1) {
      // Here the count is zero or at least two, so matches[1] exists whenever matches is not
      // empty; further duplicates go unnamed.
      std::string found = matches.empty() ? "none" : FileOf(matches[0]->path) + " and " + FileOf(matches[1]->path);
      Fail(worldPath, Engine::RecordReader::EntryOf("slotValueIds", i),
           "an id that matches exactly one SlotValueData record (this is board slot " + std::to_string(i) +
               "), but id " + std::to_string(id) + " matches " + found);
    }
    board.push_back(matches[0]->record.get());
  }

  const int slots = static_cast<int>(board.size());
  // Each slot is tried as a landing place. An empty layout skips the loop, so the remainder by
  // slots never divides by zero.
  for (int start = 0; start < slots; ++start) {
    std::set<int> visited;
    int pos = start;
    while (board[pos]->effect == "Move") {
      // A repeated slot proves a loop, because each Move has one fixed target. A distance of 0 or
      // a full lap returns to the same slot and is refused on the second pass.
      if (!visited.insert(pos).second)
        Fail(worldPath, "slotValueIds",
             "a layout whose Move slots always lead off the Move slots, but from board slot " + std::to_string(start) +
                 " the marker goes round Move slots for ever");
      // The reader has made sure a Move record has a first parameter of a few slots.
      int distance = static_cast<int>(std::trunc(board[pos]->parameterList[0]));
      // The remainder keeps the sign of a backward move, so slots is added before the second one:
      // with 10 slots, position 1 and distance -3 give -2, then 8.
      pos = ((pos + distance) % slots + slots) % slots;
    }
  }
}

}  // namespace Script::DAO
