/*
 * Holds the table of slot value kinds: for each, a description, the record lists it reads and,
 * where needed, a check of their values. Lengths are stated as Reads entries, which pair a wanted
 * count with the count found. Values are checked by functions that return a Problem naming the
 * entry, or nothing when the record passes.
 */
#include "Assets/Script/Fight/LocalData/SlotValueKinds.h"

#include <cmath>
#include <optional>

#include "Engine/Assets.h"
#include "Engine/NumberFormat.h"

namespace Data {

namespace {

using Table = Script::Tool::KindTable<RucksackSlotValueData>;

size_t Levels(const RucksackSlotValueData& r) { return r.photo.size(); }
// A price pays for the step from one level to the next, so three pictures need two prices. The
// empty case stands apart because size() - 1 on an unsigned 0 would wrap round to a huge count.
size_t Upgrades(const RucksackSlotValueData& r) { return r.photo.empty() ? 0 : r.photo.size() - 1; }

// The upgradable kinds that grow from their lists read p[L] and m[L] at every level L.
const std::vector<Table::Reads> ByLevel = {
    {"parameterList", "one entry for each level (picture)", &Levels,
     [](const RucksackSlotValueData& r) { return r.parameterList.size(); }},
    {"moneyParameterList", "one price for each level below the last", &Upgrades,
     [](const RucksackSlotValueData& r) { return r.moneyParameterList.size(); }},
};
// For kinds whose one parameter does not depend on the level: a single entry is enough, however
// many pictures the record has.
const std::vector<Table::Reads> FirstParameter = {
    Table::FirstEntry<&RucksackSlotValueData::parameterList>("parameterList")};

// Refuses NaN and infinities and names the first such entry. An empty list passes here, since the
// length is a matter for the Reads entries.
std::optional<Table::Problem> FiniteParameters(const RucksackSlotValueData& r) {
  for (size_t i = 0; i < r.parameterList.size(); ++i)
    if (!std::isfinite(r.parameterList[i]))
      return Table::Problem{Engine::RecordReader::EntryOf("parameterList", i), "a number of float range"};
  return std::nullopt;
}

// The finite test comes first because NaN < 0 is false, so a NaN would slip past the sign test.
// Reading parameterList[0] needs a list that is not empty, which the FirstParameter entry in this
// kind's row asks for.
std::optional<Table::Problem> MoneyShare(const RucksackSlotValueData& r) {
  if (auto p = FiniteParameters(r)) return p;
  // A negative share would take the fighter's money on a slot that promises some.
  if (r.parameterList[0] < 0)
    return Table::Problem{"parameterList[0]", "a share of the attribute of 0 or more paid as money, found " +
                                                  Engine::NumberFormat::FormatGeneral(r.parameterList[0], 7)};
  return std::nullopt;
}

// The fraction is dropped before the distance is judged: 0.9 becomes 0 and -16.5 becomes -16, both
// refused, while -3.7 becomes -3 and passes.
std::optional<Table::Problem> MoveDistance(const RucksackSlotValueData& r) {
  // The range test must come before the cast to int in the second message: casting a NaN or a
  // number outside int's range is undefined.
  float p0 = r.parameterList[0];
  if (!std::isfinite(p0) || std::fabs(p0) > 1e6f)
    return Table::Problem{"parameterList[0]", "a Move distance of a few slots"};
  // trunc(p0) is the distance; 0 or a multiple of 16 lands on the same Move slot for ever.
  if (std::fmod(std::trunc(p0), 16.0f) == 0.0f)
    return Table::Problem{"parameterList[0]",
                          "a Move distance that leaves the slot (not 0 or a multiple of 16), found " +
                              std::to_string(static_cast<int>(p0))};
  return std::nullopt;
}

}  // namespace

const Script::Tool::KindTable<RucksackSlotValueData>& SlotValueKinds::Table() {
  // Built once, at the first call, and returned by reference from then on. A row with nullptr has
  // no values to check; a row with empty rule text but a check only asks for finite numbers.
  static const Script::Tool::KindTable<RucksackSlotValueData> table(
      "slot value", Path, "effect",
      {
          {"Add",
           "gives the fighter 2 attribute, doubled at each level; upgrade price 2, then doubled plus 2",
           {},
           "",
           nullptr},
          {"AddEnemyAttack", "raises the enemy's attack by that share of itself; the enemy attacks a round later",
           FirstParameter, "", &FiniteParameters},
          {"AddEnemyAttackTime", "the enemy attacks later by the level's entry in rounds (truncated)", ByLevel, "",
           &FiniteParameters},
          {"AddEnemyHp", "heals the enemy by that share of its maximum health; it attacks two rounds later",
           FirstParameter, "", &FiniteParameters},
          {"AddMoney", "pays that share of the fighter's attribute as money", FirstParameter,
           "the first entry is 0 or more", &MoneyShare},
          {"Attack", "the fighter attacks; the picture follows the fighter's attribute", {}, "", nullptr},
          {"Move", "moves the marker that many slots again (truncated; negative moves back)", FirstParameter,
           "the distance is not 0 or a multiple of 16", &MoveDistance},
          {"Multiplication", "multiplies the fighter's attribute by the level's entry", ByLevel, "", &FiniteParameters},
          {"RandomGameEvent", "draws one board event and applies it", {}, "", nullptr},
          {"RandomMove", "moves the marker 1 to 6 slots, forward or back", {}, "", nullptr},
          {"Shop", "opens the shop", {}, "", nullptr},
          {"Transmit", "moves the marker forward 0 to 15 slots", {}, "", nullptr},
      });
  return table;
}

}  // namespace Data
