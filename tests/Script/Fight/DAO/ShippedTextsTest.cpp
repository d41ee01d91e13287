// The explanation texts of the shipped records state the numbers their records really use, so a
// changed parameter with a stale text shows up here and not in a player's hands; and the shipped
// props and events cover every kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/LocalData/GameEventKinds.h"
#include "Assets/Script/Fight/LocalData/PropKinds.h"
#include "Engine/Assets.h"
#include "Engine/NumberFormat.h"

namespace {

using Numbers = std::set<std::string>;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The runs of digits the upgrade screen replaces ("1.5" is two runs).
std::vector<std::string> DigitRuns(const std::string& text) {
  std::vector<std::string_view> runs = Engine::NumberFormat::DigitRuns(text);
  return {runs.begin(), runs.end()};
}

// Every number written in the text with ASCII digits, a decimal point included ("1.2", "50").
Numbers NumbersIn(const std::string& text) {
  Numbers out;
  for (size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && IsDigit(text[j])) ++j;
    if (j + 1 < text.size() && text[j] == '.' && IsDigit(text[j + 1]))
      for (++j; j < text.size() && IsDigit(text[j]);) ++j;
    out.insert(text.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string Decimal(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}
std::string Whole(int value) { return std::to_string(value); }
// A share of the attribute or of health, written as a percentage.
std::string Percent(float p) { return Whole(static_cast<int>(p * 100.0f)); }

// What a slot value's explanation must name, by kind.
Numbers SlotNumbers(const Data::RucksackSlotValueData& r) {
  const size_t levels = r.photo.size();
  const auto& p = r.parameterList;
  Numbers n;
  if (r.effect == "Add") {
    n = {Whole(2), Whole(1 << levels)};  // 2 at level 0, doubled each level up to the last
  } else if (r.effect == "Multiplication") {
    for (size_t l = 0; l < levels; ++l) n.insert(Decimal(p[l]));
  } else if (r.effect == "AddEnemyAttackTime") {
    for (size_t l = 0; l < levels; ++l) n.insert(Whole(static_cast<int>(p[l])));
  } else if (r.effect == "AddMoney") {
    n = {Percent(p[0])};
  } else if (r.effect == "AddEnemyAttack") {
    n = {Percent(p[0]), Whole(1)};  // and one round of delay
  } else if (r.effect == "AddEnemyHp") {
    n = {Percent(p[0]), Whole(2)};  // and two rounds of delay
  } else if (r.effect == "Move") {
    n = {Whole(std::abs(static_cast<int>(p[0])))};
  } else if (r.effect == "RandomMove") {
    n = {Whole(1), Whole(6)};
  }
  return n;
}

bool Includes(const Numbers& all, const Numbers& some) {
  for (auto& s : some)
    if (!all.count(s)) return false;
  return true;
}

std::string Join(const Numbers& n) {
  std::string out;
  for (auto& s : n) out += (out.empty() ? "" : ", ") + s;
  return out;
}

TEST(ShippedTextsTest, SlotValueExplanationsNameTheirNumbers) {
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  for (auto& r : Script::DAO::Dao(assets).GetRucksackSlotValueDataList()) {
    Numbers expected = SlotNumbers(*r);
    EXPECT_TRUE(Includes(NumbersIn(r->explain), expected))
        << r->effect << " (id " << r->id << "): \"" << r->explain << "\" should name " << Join(expected);
  }
}

TEST(ShippedTextsTest, BuffDescriptionsNameTheirStrength) {
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  for (auto& b : Script::DAO::Dao(assets).GetBuffData()) {
    // AddPlayerHurt, AddMoneyByMove and ReducePlayerHurt scale with the attribute; the others read no number.
    if (b->id != 1 && b->id != 2 && b->id != 5) continue;
    EXPECT_TRUE(NumbersIn(b->description).count(Percent(b->parameter)))
        << b->name << ": \"" << b->description << "\" should name " << Percent(b->parameter) << "%";
  }
}

TEST(ShippedTextsTest, EquipmentExplanationHoldsItsFirstValueOnce) {
  // The upgrade screen writes parameterList[level] x 100 over every digit run: one run, and it
  // already reads as the value of level 0.
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  for (auto& e : Script::DAO::Dao(assets).GetEquipmentDatas()) {
    EXPECT_EQ(DigitRuns(e->explain), std::vector<std::string>{Decimal(e->parameterList[0] * 100.0f)})
        << "id " << e->id << ": " << e->explain;
    for (float p : e->parameterList)
      EXPECT_EQ(Decimal(p * 100.0f).find_first_not_of("0123456789"), std::string::npos)
          << "id " << e->id << ": " << p << " x 100 would write a second digit run";
  }
}

// What a prop's or an event's explanation must name: the record's own number, and for those that
// give a buff the buff's duration and, where it reads one, its strength.
Numbers BuffNumbers(const Data::BuffData& b) {
  Numbers n = {Whole(b.defaultTime)};
  if (b.id == 1 || b.id == 2 || b.id == 5) n.insert(Percent(b.parameter));
  return n;
}

const Data::BuffData& BuffById(const std::vector<std::shared_ptr<const Data::BuffData>>& buffs, int id) {
  for (auto& b : buffs)
    if (b->id == id) return *b;
  throw std::out_of_range("no buff record " + std::to_string(id));
}

TEST(ShippedTextsTest, PropExplanationsNameTheirNumbers) {
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  Script::DAO::Dao dao(assets);
  auto buffs = dao.GetBuffData();
  for (auto& r : dao.GetPropDataList()) {
    const std::string& k = r->propScript;
    Numbers expected;
    if (k == "ConcreteDice" || k == "AllSlotValueUpgrade")
      expected = {Whole(std::abs(static_cast<int>(r->parameterList[0])))};
    if (k == "ReduceEnemyAttack") expected = {Percent(r->parameterList[0])};
    if (k == "AddBuff") expected = BuffNumbers(BuffById(buffs, static_cast<int>(r->parameterList[0])));
    if (k == "ThreeRandomDice") expected = {Whole(1), Whole(5)};  // three rolls of 1 to 5, a round each
    EXPECT_TRUE(Includes(NumbersIn(r->explain), expected))
        << k << " (id " << r->id << "): \"" << r->explain << "\" should name " << Join(expected);
  }
}

TEST(ShippedTextsTest, EventExplanationsNameTheirNumbers) {
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  Script::DAO::Dao dao(assets);
  auto buffs = dao.GetBuffData();
  for (auto& r : dao.GetGameEventData()) {
    const std::string& k = r->script;
    Numbers expected;
    if (k == "AddBuffTime") expected = {Whole(static_cast<int>(r->parameterList[0]))};
    if (k == "ReducePlayerHurt") expected = BuffNumbers(BuffById(buffs, 5));
    if (!r->parameterList.empty() && k != "AddBuffTime") expected = {Percent(r->parameterList[0])};
    EXPECT_TRUE(Includes(NumbersIn(r->explain), expected))
        << k << " (id " << r->id << "): \"" << r->explain << "\" should name " << Join(expected);
  }
}

TEST(ShippedRecordsTest, EveryPropAndEventKindIsShippedAndEveryGradeHasChoice) {
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  Script::DAO::Dao dao(assets);
  std::set<std::string> propKinds, eventKinds;
  int perGrade[4] = {};
  for (auto& r : dao.GetPropDataList()) {
    propKinds.insert(r->propScript);
    ++perGrade[r->grade];
  }
  for (auto& r : dao.GetGameEventData()) eventKinds.insert(r->script);
  auto names = [](const auto& table) {
    auto list = table.Names();
    return std::set<std::string>(list.begin(), list.end());
  };
  EXPECT_EQ(propKinds, names(Data::PropKinds::Table()));
  EXPECT_EQ(eventKinds, names(Data::GameEventKinds::Table()));
  // Two a grade at least, so the shop's offer of a grade can change from one visit to the next.
  for (int grade = 1; grade <= 3; ++grade) EXPECT_GE(perGrade[grade], 2) << "grade " << grade;
}

}  // namespace
