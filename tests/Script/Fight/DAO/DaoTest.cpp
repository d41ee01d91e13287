/*
 * Loads record folders through the Dao loaders and checks what comes back and how bad records are
 * refused. Most cases build a FixtureStore, whose constructor lays fixture folders and a template
 * over the real assets before a Dao reads them; the cases about a running game use a TestGame
 * instead. Refusals run through one table: each row pairs a fixture folder with the loader call
 * that meets the bad record, and the Engine::RecordError thrown must name the expected file and,
 * where there is one, the field. The numbers asserted here are those written in the fixture
 * records, so the two have to change together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Engine/Assets.h"
#include "Engine/SceneObject.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Script::DAO::Dao;
using testing::HasSubstr;

// Ends in a slash because callers append a folder name directly.
const std::string Fixtures = std::string(RINGFIGHT_TEST_DATA) + "/Data/";

// The real assets (pictures), with the common fixture records and then the case's on top.
struct FixtureStore {
  Engine::AssetStore assets{RINGFIGHT_ASSET_DIR};
  explicit FixtureStore(const std::string& overlay) {
    assets.AddRecordOverlay(Fixtures + "Common");
    // The overlay may be a nested folder: "Broken/wrong_type" ends up as Data/Broken/wrong_type
    // under the test data.
    assets.AddRecordOverlay(Fixtures + overlay);
    // Fixture enemies name this path as their template, and a record whose template is not
    // registered is refused. Top and Bottom are the markers an enemy figure has to have.
    assets.RegisterTemplate("Test/Figure", Engine::Template{"Figure", [](Engine::SceneObject& root) {
                                                              root.CreateChild("Top");
                                                              root.CreateChild("Bottom");
                                                            }});
  }
};

// The ids run against the order of the file names, so a list left in file order would come out as
// 30, 10, 20 and fail.
TEST(DaoTest, EquipmentComesBackSortedById) {
  FixtureStore f("Good");
  auto list = Dao(f.assets).GetEquipmentDatas();  // files a, b, c hold ids 30, 10, 20
  // ASSERT and not EXPECT: the test stops here on a shorter list instead of indexing past its end.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->id, 10);
  EXPECT_EQ(list[1]->id, 20);
  EXPECT_EQ(list[2]->id, 30);
}

// World 12 lies outside the shipped range, so its record can only come from the fixtures. A number
// without a record gives a null pointer and no exception, which callers have to test for.
TEST(DaoTest, WorldIsFoundByItsNumber) {
  FixtureStore f("Good");
  Dao dao(f.assets);
  auto three = dao.GetWorldData(3);
  auto twelve = dao.GetWorldData(12);
  ASSERT_TRUE(three && twelve);
  EXPECT_EQ(three->money, 333);
  EXPECT_EQ(twelve->money, 1212);
  EXPECT_EQ(twelve->enemyDatas.size(), 2u);
  // 1 to 8 are the shipped worlds; 9 has no record anywhere.
  EXPECT_EQ(dao.GetWorldData(9), nullptr);
}

// A Dao made with nothing reads the records of the game running, and says so when there is none.
TEST(DaoTest, WithoutAStoreItReadsTheGameRunning) {
  // Has to stay above the TestGame: once that exists a game is running, and a Dao made with
  // nothing no longer throws.
  EXPECT_THROW(Dao{}, std::logic_error);
  TestGame t;
  const auto props = Dao().GetPropDataList();
  EXPECT_FALSE(props.empty());
  // The same count through the explicit store shows that the default Dao reads the records of this
  // very game.
  EXPECT_EQ(props.size(), Dao(t.assets).GetPropDataList().size());
}

// A world names its slots by the ids of slot value records, and one id may stand in several
// places. The test joins the two lists by id and collects the positions, not the ids, of the slots
// whose effect is Attack.
TEST(DaoTest, AttackIdInFourPlacesGivesFourAttackSlots) {
  FixtureStore f("Good");
  Dao dao(f.assets);
  auto world = dao.GetWorldData(3);
  ASSERT_TRUE(world);
  auto slotValues = dao.GetRucksackSlotValueDataList();
  std::vector<int> attackSlots;
  // Positions are the outer loop, so the result comes out ascending whatever the order of the slot
  // records. An id at places 0, 3, 6 and 12 is matched four times and gives {0, 3, 6, 12}.
  for (size_t i = 0; i < world->slotValueIds.size(); ++i)
    for (auto& r : slotValues)
      if (r->id == world->slotValueIds[i] && r->effect == "Attack") attackSlots.push_back(static_cast<int>(i));
  EXPECT_EQ(attackSlots, (std::vector<int>{0, 3, 6, 12}));
  // Compares addresses: the loader has turned the path in the enemy record into the store's own
  // registered template.
  EXPECT_EQ(world->enemyDatas[0]->enemyTemplate, f.assets.FindTemplate("Test/Figure"));
}

// The key is the level written in the record. The floats are compared exactly, which works because
// 0.7f here and a 0.7 read into a float round to the same value.
TEST(DaoTest, RewardProbabilityIsKeyedByLevel) {
  FixtureStore f("Good");
  auto map = Dao(f.assets).GetRewardProbability();
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at(1), (std::vector<float>{0.7f, 0.2f, 0.1f}));
  EXPECT_EQ(map.at(2), (std::vector<float>{0.5f, 0.3f, 0.2f}));
}

// To the loaders a missing folder is no error: lists and the map come back empty, and a world
// comes back null.
TEST(DaoTest, AnEmptyStoreGivesEmptyListsAndNoWorld) {
  Engine::AssetStore empty(Fixtures + "Common");  // it has no Resources folder of its own
  Dao dao(empty);
  EXPECT_TRUE(dao.GetEquipmentDatas().empty());
  EXPECT_TRUE(dao.GetGameEventData().empty());
  EXPECT_TRUE(dao.GetRewardProbability().empty());
  EXPECT_EQ(dao.GetWorldData(1), nullptr);
}

// A record may write its kind with a prefix or without. The loader hands on the short form, so
// code that compares kind names needs to know only that one.
TEST(DaoTest, PropsAndEventsKeepTheShortNamesOfTheirKinds) {
  FixtureStore f("Good");
  Dao dao(f.assets);
  auto props = dao.GetPropDataList();
  ASSERT_EQ(props.size(), 3u);
  EXPECT_EQ(props[0]->propScript, "ConcreteDice");  // written with the full name
  EXPECT_EQ(props[1]->propScript, "AddBuff");
  // The braces make a list with the single entry 3; round brackets would make three zeros.
  EXPECT_EQ(props[1]->parameterList, std::vector<float>{3});
  auto events = dao.GetGameEventData();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]->script, "AddEnemyAttack");
  EXPECT_EQ(events[1]->script, "DestroyActionProp");

  // An empty folder is an empty list: that there must be props and events is the data check's.
  Engine::AssetStore empty(Fixtures + "Common");
  EXPECT_TRUE(Dao(empty).GetPropDataList().empty());
}

TEST(DaoTest, ADaoOfTheGameReadsItsAssets) {
  TestGame t;
  // The overlay goes on t.assets while the Dao is given t.game.Assets(), so the fixture records
  // are seen only if both are the same store.
  t.assets.AddRecordOverlay(Fixtures + "Good");
  EXPECT_EQ(Dao(t.game.Assets()).GetEquipmentDatas().size(), 3u);
}

// One row of the refusal table. The loader's result is dropped in load, as only the exception
// counts.
struct BrokenCase {
  const char* folder;              // under Broken/
  std::function<void(Dao&)> load;  // the loader call that meets the record
  const char* file;                // the file the message names, under the Assets folder
  const char* field;               // the field it names, or null
};

// Every row must end in a RecordError. For wrong_type the store gets Common and then
// Broken/wrong_type, GetEquipmentDatas runs, and the message must hold
// Resources/EquipmentData/bad.json and the field "id". An exception of another type is not caught
// here and would end the test with the later rows unrun.
TEST(DaoTest, BrokenRecordsAreRefusedNamingFileAndField) {
  // The file named is where the fault lies, not always what the loader was asked for:
  // template_not_registered loads a world but names the enemy record. With prop_grade_empty no
  // single file is at fault, so the folder is named.
  const BrokenCase cases[] = {
      {"wrong_type", [](Dao& d) { d.GetEquipmentDatas(); }, "Resources/EquipmentData/bad.json", "id"},
      {"missing_field", [](Dao& d) { d.GetBuffData(); }, "Resources/BuffData/bad.json", "defaultTime"},
      {"missing_picture", [](Dao& d) { d.GetBuffData(); }, "Resources/BuffData/bad.json", "sprite"},
      {"buff_id_6", [](Dao& d) { d.GetBuffData(); }, "Resources/BuffData/bad.json", "id"},
      {"unknown_kind", [](Dao& d) { d.GetRucksackSlotValueDataList(); }, "Resources/SlotValueData/bad.json", "effect"},
      {"empty_photo", [](Dao& d) { d.GetRucksackSlotValueDataList(); }, "Resources/SlotValueData/bad.json", "photo"},
      {"photo_entry_missing", [](Dao& d) { d.GetRucksackSlotValueDataList(); }, "Resources/SlotValueData/bad.json",
       "photo[2]"},
      {"short_parameters", [](Dao& d) { d.GetRucksackSlotValueDataList(); }, "Resources/SlotValueData/bad.json",
       "parameterList"},
      {"short_prices", [](Dao& d) { d.GetRucksackSlotValueDataList(); }, "Resources/SlotValueData/bad.json",
       "moneyParameterList"},
      {"move_without_distance", [](Dao& d) { d.GetRucksackSlotValueDataList(); }, "Resources/SlotValueData/bad.json",
       "parameterList"},
      {"move_onto_itself", [](Dao& d) { d.GetRucksackSlotValueDataList(); }, "Resources/SlotValueData/bad.json",
       "parameterList[0]"},
      {"world_15_ids", [](Dao& d) { d.GetWorldData(1); }, "Resources/WorldData/wd_1.json", "slotValueIds"},
      {"unknown_enemy", [](Dao& d) { d.GetWorldData(1); }, "Resources/WorldData/wd_1.json", "enemyDatas[1]"},
      {"no_enemy", [](Dao& d) { d.GetWorldData(1); }, "Resources/WorldData/wd_1.json", "enemyDatas"},
      {"slot_id_without_record", [](Dao& d) { d.GetWorldData(1); }, "Resources/WorldData/wd_1.json",
       "slotValueIds[15]"},
      {"move_cycle", [](Dao& d) { d.GetWorldData(1); }, "Resources/WorldData/wd_1.json", "slotValueIds"},
      {"template_not_registered", [](Dao& d) { d.GetWorldData(1); }, "Resources/EnemyData/bad.json", "enemyTemplate"},
      {"duplicate_reward_level", [](Dao& d) { d.GetRewardProbability(); }, "RewardProbability/b.json", "level"},
      {"duplicate_equipment_id", [](Dao& d) { d.GetEquipmentDatas(); }, "Resources/EquipmentData/b.json", "id"},
      {"short_price_list", [](Dao& d) { d.GetEquipmentDatas(); }, "Resources/EquipmentData/bad.json",
       "learnParameterList"},
      {"equipment_explain_two_numbers", [](Dao& d) { d.GetEquipmentDatas(); }, "Resources/EquipmentData/bad.json",
       "explain"},
      {"equipment_explain_no_number", [](Dao& d) { d.GetEquipmentDatas(); }, "Resources/EquipmentData/bad.json",
       "explain"},
      {"prop_id_0", [](Dao& d) { d.GetPropDataList(); }, "Resources/PropData/bad.json", "id"},
      {"prop_grade_4", [](Dao& d) { d.GetPropDataList(); }, "Resources/PropData/bad.json", "grade"},
      {"not_json", [](Dao& d) { d.GetGameEventData(); }, "Resources/GameEventData/bad.json", nullptr},
      // Prices and money a record pays are never negative.
      {"negative_slot_price", [](Dao& d) { d.GetRucksackSlotValueDataList(); }, "Resources/SlotValueData/bad.json",
       "moneyParameterList[1]"},
      {"negative_equipment_price", [](Dao& d) { d.GetEquipmentDatas(); }, "Resources/EquipmentData/bad.json",
       "learnParameterList[1]"},
      {"money_slot_negative", [](Dao& d) { d.GetRucksackSlotValueDataList(); }, "Resources/SlotValueData/bad.json",
       "parameterList[0]"},
      {"negative_buff_money", [](Dao& d) { d.GetBuffData(); }, "Resources/BuffData/bad.json", "parameter"},
      {"equipment_money_negative", [](Dao& d) { d.GetEquipmentDatas(); }, "Resources/EquipmentData/a.json",
       "parameterList[1]"},
      // Props and board events against their kind tables.
      {"prop_grade_empty", [](Dao& d) { d.GetPropDataList(); }, "PropData", "grade"},
      {"prop_unknown_kind", [](Dao& d) { d.GetPropDataList(); }, "Resources/PropData/bad.json", "propScript"},
      {"prop_without_parameter", [](Dao& d) { d.GetPropDataList(); }, "Resources/PropData/bad.json", "parameterList"},
      {"prop_buff_not_an_id", [](Dao& d) { d.GetPropDataList(); }, "Resources/PropData/bad.json", "parameterList[0]"},
      {"prop_buff_without_record", [](Dao& d) { d.GetPropDataList(); }, "Resources/PropData/a.json",
       "parameterList[0]"},
      {"prop_upgrade_below_1", [](Dao& d) { d.GetPropDataList(); }, "Resources/PropData/bad.json", "parameterList[0]"},
      {"event_unknown_kind", [](Dao& d) { d.GetGameEventData(); }, "Resources/GameEventData/bad.json", "script"},
      {"event_without_parameter", [](Dao& d) { d.GetGameEventData(); }, "Resources/GameEventData/bad.json",
       "parameterList"},
  };
  for (const auto& c : cases) {
    // The rows share their assertions, so a failure needs the folder name to tell which row it
    // belongs to.
    SCOPED_TRACE(c.folder);
    // A fresh store for each row keeps one row's broken records out of the next.
    FixtureStore f(std::string("Broken/") + c.folder);
    Dao dao(f.assets);
    try {
      c.load(dao);
      // Reached only when the loader returns normally. It records the failure and lets the
      // remaining rows run.
      ADD_FAILURE() << "the broken record was accepted";
    } catch (const Engine::RecordError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.file));
      // A file that is not JSON has no field to name, so its row holds null, which must not reach
      // the std::string below.
      if (c.field) {
        // The closing quote and colon are part of the match, so a row for "parameterList" is not
        // satisfied by a message about "parameterList[0]".
        EXPECT_THAT(e.what(), HasSubstr(std::string("field \"") + c.field + "\": expected"));
      }
    }
  }
}

}  // namespace
