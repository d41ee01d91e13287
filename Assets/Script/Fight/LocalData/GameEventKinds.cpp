/*
 * Builds the one table that ties each board event name to its effect, the parameter it reads and
 * the check its record must pass. Kinds that read the first parameter use one of two checks, a
 * finite number or a share of 0 or more; the others read nothing and have no check. The table is
 * built on the first call and reused after that.
 */
#include "Assets/Script/Fight/LocalData/GameEventKinds.h"

#include <cmath>
#include <optional>
#include <string>

#include "Engine/NumberFormat.h"

namespace Data {

namespace {

using Table = Script::Tool::KindTable<GameEventData>;

const std::vector<Table::Reads> FirstParameter = {Table::FirstEntry<&GameEventData::parameterList>("parameterList")};

// Lets negative values through, because AddPlayerAttribute takes attribute with them: -0.2 costs a
// fifth. Infinity and NaN are refused. Entry 0 is read without a size test, so the list must
// already be known to hold one.
std::optional<Table::Problem> Finite(const GameEventData& r) {
  if (!std::isfinite(r.parameterList[0])) return Table::Problem{"parameterList[0]", "a first entry of float range"};
  return std::nullopt;
}

// The events that pay, strengthen, heal or hurt by a share: a negative one would turn them round.
std::optional<Table::Problem> Share(const GameEventData& r) {
  float p0 = r.parameterList[0];
  // Negating the whole condition also refuses NaN, for which p0 >= 0 is false.
  if (!(p0 >= 0 && std::isfinite(p0)))
    return Table::Problem{"parameterList[0]",
                          "a share of 0 or more, found " + Engine::NumberFormat::FormatGeneral(p0, 7)};
  return std::nullopt;
}

}  // namespace

const Script::Tool::KindTable<GameEventData>& GameEventKinds::Table() {
  static const Script::Tool::KindTable<GameEventData> table(
      "board event", Path, "script",
      {
          {"AddBuffTime", "every buff the fighter holds lasts that many rounds more (truncated)", FirstParameter, "",
           &Finite},
          {"AddEnemyAttack", "raises the enemy's attack by that share of itself", FirstParameter, "0 or more", &Share},
          {"AddMoneyByAttribute", "pays that share of the fighter's attribute as money", FirstParameter, "0 or more",
           &Share},
          {"AddMoneyByMultiplication", "pays that share of the fighter's money", FirstParameter, "0 or more", &Share},
          {"AddPlayerAttribute", "changes the fighter's attribute by that share of itself (negative takes)",
           FirstParameter, "", &Finite},
          {"DestroyActionProp", "one prop of the fighter's, drawn at random, is lost", {}, "", nullptr},
          {"RandomGetActionProp", "the fighter gets a random prop", {}, "", nullptr},
          {"RecoverEnemyHp", "heals the enemy by that share of its maximum health", FirstParameter, "0 or more",
           &Share},
          {"ReduceEnemyHp", "the enemy loses that share of its current health", FirstParameter, "0 or more", &Share},
          {"ReducePlayerHurt", "gives the fighter the ReducePlayerHurt buff (id 5)", {}, "", nullptr},
      });
  return table;
}

}  // namespace Data
