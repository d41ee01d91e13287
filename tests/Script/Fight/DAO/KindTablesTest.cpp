// The kind tables: what a table refuses, makers matched to descriptors, and the designers' README
// kept to what the tables say.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Script/Fight/DAO/MakerChecks.h"
#include "Assets/Script/Fight/LocalData/GameEventKinds.h"
#include "Assets/Script/Fight/LocalData/PropKinds.h"
#include "Assets/Script/Fight/LocalData/SlotValueKinds.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/MoveTable/SlotValueFactory.h"
#include "Assets/Script/Fight/Prop/PropFactory.h"
#include "Assets/Script/Fight/Tool/KindMakers.h"
#include "Assets/Script/Fight/Tool/KindTable.h"

namespace {

using testing::HasSubstr;

// The smallest record that can exercise a table. A default Toy has an empty list and one level,
// which Spin accepts because it reads nothing, while Jump wants one entry for each level.
struct Toy {
  std::vector<float> parameterList;
  int levels = 1;
};
using ToyTable = Script::Tool::KindTable<Toy>;

const ToyTable& Toys() {
  // Static, so the table is built once and the descriptors that Find points to outlive each test.
  static const ToyTable table(
      "toy", "Toys.", "script",
      {
          {"Spin", "spins", {}, "", nullptr},
          {"Jump",
           "jumps by level",
           {{"parameterList", "one entry for each level", [](const Toy& t) { return static_cast<size_t>(t.levels); },
             [](const Toy& t) { return t.parameterList.size(); }}},
           "the height is positive",
           [](const Toy& t) -> std::optional<ToyTable::Problem> {
             // Reads entry 0 without a length test, relying on the table having compared the list
             // with levels first. Returning nullopt accepts the record.
             if (t.parameterList[0] > 0) return std::nullopt;
             return ToyTable::Problem{"parameterList", "a positive height"};
           }},
      });
  return table;
}

TEST(KindTableTest, RefusesWhatTheKindCannotLiveWith) {
  const ToyTable& t = Toys();
  // Spin is listed first in the table, so this shows that Names sorts.
  EXPECT_EQ(t.Names(), (std::vector<std::string>{"Jump", "Spin"}));
  ASSERT_NE(t.Find("Toys.Jump"), nullptr);
  EXPECT_EQ(t.Find("Toys.Jump")->name, "Jump");
  EXPECT_EQ(t.Find("Toys.Nope"), nullptr);
  // Names are matched with their case; only the "Toys." prefix may be added or left off.
  EXPECT_EQ(t.Find("jump"), nullptr);

  EXPECT_EQ(t.Check("Spin", Toy{}), std::nullopt);
  EXPECT_EQ(t.Check("Toys.Jump", Toy{{1, 2}, 2}), std::nullopt);

  auto unknown = t.Check("Fly", Toy{});
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->field, "script");
  EXPECT_EQ(unknown->expected, "the name of a toy kind (Jump, Spin), found \"Fly\"");

  // Too short a list is reported before the kind's own check would read past it.
  auto shortList = t.Check("Jump", Toy{{1}, 3});
  ASSERT_TRUE(shortList);
  EXPECT_EQ(shortList->field, "parameterList");
  // Built from the descriptor's own words plus the two counts: 3 levels need 3 entries, and the
  // list {1} holds 1.
  EXPECT_EQ(shortList->expected, "one entry for each level: at least 3 for this Jump toy, found 1");

  // One entry for one level passes the length rule, so it is the kind's own check that refuses -1.
  auto refused = t.Check("Jump", Toy{{-1}, 1});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->expected, "a positive height");
}

// Makers are paired with descriptors by name. Mismatch returns an empty string when each kind has
// exactly one maker, and otherwise joins all the faults into one message.
TEST(KindTableTest, MakersMustMatchTheDescriptorsOneToOne) {
  using Makers = Script::Tool::KindMakers<Toy, int>;
  EXPECT_EQ(Makers(Toys(), {{"Spin", 1}, {"Jump", 2}}).Mismatch(), "");
  EXPECT_EQ(*Makers(Toys(), {{"Spin", 1}, {"Jump", 2}}).Find("Toys.Jump"), 2);

  // Holds the three possible faults at once: Jump has no maker, Spin has two, and Fly is not a
  // kind.
  Makers off(Toys(), {{"Spin", 1}, {"Spin", 3}, {"Fly", 4}});
  EXPECT_EQ(
      off.Mismatch(),
      "the toy kind Jump has no maker; the toy kind Spin has 2 makers; a maker for \"Fly\", which is no toy kind");
  EXPECT_EQ(off.Find("Jump"), nullptr);
  EXPECT_EQ(off.Find("Fly"), nullptr);  // a maker without a descriptor makes nothing
}

TEST(KindTablesTest, EveryDescribedKindHasAMakerAndEveryMakerAKind) {
  EXPECT_EQ(Script::MoveTable::SlotValueFactory::KindsMismatch(), "");
}

// The data check knows the families only through what they register: each of the three is there.
TEST(KindTablesTest, TheDataCheckAsksEveryFamilyOfKinds) {
  // The families are compared by function address. A count of exactly 1 catches a family that was
  // never registered as well as one registered twice.
  const auto& checks = Script::DAO::MakerChecks();
  for (Script::DAO::MakerCheck family :
       {&Script::MoveTable::SlotValueFactory::KindsMismatch, &Script::Prop::PropFactory::KindsMismatch,
        &Script::MoveTable::GameEvents::GameEventBar::KindsMismatch})
    EXPECT_EQ(std::count(checks.begin(), checks.end(), family), 1);
}

// The README block a table stands for: one row per kind, in the table's order.
template <class Record>
std::string Rows(const Script::Tool::KindTable<Record>& table) {
  // Has to equal the README to the character, heading and separator rows included, because the
  // whole block is searched for as one string.
  std::string out = "| kind | what it does | reads | also checked |\n|---|---|---|---|\n";
  for (const auto& k : table.Kinds()) {
    std::string reads;
    for (const auto& r : k.reads) {
      // Puts the separator between entries only, so a kind with a single read has none.
      if (!reads.empty()) reads.append("; ");
      reads.append("`").append(r.field).append("`: ").append(r.what);
    }
    // Spin, which reads no field, would show "nothing" in this column.
    if (reads.empty()) reads = "nothing";
    out.append("| `").append(k.name).append("` | ").append(k.does).append(" | ").append(reads);
    // The space before the checks is written only when there are any, so an empty last cell holds
    // one space and not two.
    out.append(" |").append(k.checks.empty() ? "" : " ").append(k.checks).append(" |\n");
  }
  return out;
}

TEST(KindTablesTest, ReadmeDescribesTheKindsAsTheTablesDo) {
  // If the file cannot be opened the text stays empty and every table below is reported as absent,
  // so a moved README fails the test instead of passing unnoticed.
  std::ifstream in(std::string(RINGFIGHT_ASSET_DIR) + "/Resources/README.md");
  std::stringstream readme;
  readme << in.rdbuf();
  for (const std::string& rows :
       {Rows(Data::SlotValueKinds::Table()), Rows(Data::PropKinds::Table()), Rows(Data::GameEventKinds::Table())})
    EXPECT_THAT(readme.str(), HasSubstr(rows)) << "Assets/Resources/README.md should hold this table as it stands:\n"
                                               << rows;
}

}  // namespace
