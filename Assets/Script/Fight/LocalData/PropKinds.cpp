/*
 * Describes the prop kinds in one table: name, effect, the parameter read and the check for it.
 * The four checks look at entry 0 and answer a problem naming that field, or nothing when the
 * value fits. None of them tests the list's size, so the entry must be known to exist before a
 * check runs.
 */
#include "Assets/Script/Fight/LocalData/PropKinds.h"

#include <cmath>
#include <optional>
#include <string>

#include "Engine/NumberFormat.h"

namespace Data {

namespace {

using Table = Script::Tool::KindTable<PropData>;

// A buff's id is its BuffType value: FreeUpgradeByStop (0) to ReducePlayerHurt (5).
constexpr float LastBuffId = 5;
// The board has 16 slots: a dice of 16 would land where it stands.
constexpr float BoardSlotCount = 16;

const std::vector<Table::Reads> FirstParameter = {Table::FirstEntry<&PropData::parameterList>("parameterList")};

std::string Shown(float value) { return Engine::NumberFormat::FormatGeneral(value, 7); }

std::optional<Table::Problem> BuffId(const PropData& r) {
  float p0 = r.parameterList[0];
  // 2 passes, while 2.5 fails because truncating it gives 2, and NaN fails the first comparison.
  // Whether a buff record with that id exists is not looked up here.
  if (!(p0 >= 0 && p0 <= LastBuffId && std::trunc(p0) == p0))
    return Table::Problem{"parameterList[0]", "the id of a buff, a whole number from 0 to 5, found " + Shown(p0)};
  return std::nullopt;
}

std::optional<Table::Problem> UpgradeLevels(const PropData& r) {
  // 1.9 passes and gives one level once truncated.
  float p0 = r.parameterList[0];
  // Below 1 the levels truncate to 0 and the prop would be used up for nothing.
  if (!(p0 >= 1 && std::isfinite(p0)))
    return Table::Problem{"parameterList[0]", "a number of levels of 1 or more, found " + Shown(p0)};
  return std::nullopt;
}

std::optional<Table::Problem> DiceDistance(const PropData& r) {
  // Truncated before the test because the move uses the truncated distance: 15.9 passes as 15 and
  // -1.5 as -1, while 0.9 becomes 0 and is refused. The message shows the untruncated value, as
  // the record has it.
  float d = std::trunc(r.parameterList[0]);
  if (!(std::fabs(d) >= 1 && std::fabs(d) < BoardSlotCount))
    return Table::Problem{"parameterList[0]",
                          "a move distance of 1 to 15 slots (negative moves back), found " + Shown(r.parameterList[0])};
  return std::nullopt;
}

std::optional<Table::Problem> AttackShare(const PropData& r) {
  // 0 is refused too, since it would leave the attack unchanged; exactly 1 takes all of it away.
  float p0 = r.parameterList[0];
  // A negative share would raise the enemy's attack; above 1 it cannot lower it further.
  if (!(p0 > 0 && p0 <= 1))
    return Table::Problem{"parameterList[0]",
                          "a share of the enemy's attack above 0 and at most 1, found " + Shown(p0)};
  return std::nullopt;
}

}  // namespace

const Script::Tool::KindTable<PropData>& PropKinds::Table() {
  // Rows that read a parameter pair it with a range text and a check; rows that read none leave
  // the text empty and the check null.
  static const Script::Tool::KindTable<PropData> table(
      "prop", Path, "propScript",
      {
          {"ActivateNowSlotValue", "the slot under the marker takes effect again", {}, "", nullptr},
          {"AddBuff", "gives the fighter that buff, then the enemy's round", FirstParameter,
           "a whole number from 0 to 5 that a BuffData record has as its id", &BuffId},
          {"AllSlotValueUpgrade", "upgrades every upgradable slot value by that many levels, then the enemy's round",
           FirstParameter, "1 or more", &UpgradeLevels},
          {"ConcreteDice", "moves the marker that many slots (truncated; negative moves back)", FirstParameter,
           "the distance is 1 to 15 slots either way", &DiceDistance},
          {"FreeUpgradeSlotValue",
           "upgrades the slot value under the marker by one level, then the enemy's round",
           {},
           "",
           nullptr},
          {"PlayerAttack", "the fighter attacks", {}, "", nullptr},
          {"ReduceEnemyAttack", "lowers the enemy's attack by that share of itself, then the enemy's round",
           FirstParameter, "above 0 and at most 1", &AttackShare},
          {"ThreeRandomDice",
           "three moves of 1 to 5 slots, one after the other; each gives the enemy a round more",
           {},
           "",
           nullptr},
      });
  return table;
}

}  // namespace Data
