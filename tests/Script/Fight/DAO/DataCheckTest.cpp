#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/DAO/DataCheck.h"
#include "Engine/SceneObject.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Script::DAO::CheckAllData;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

const std::string Fixtures = std::string(RINGFIGHT_TEST_DATA) + "/Data/";

// The flag is captured by value because the build function runs long after this call has returned.
// Passing false makes a figure that lacks one of its two markers, for the case that must be
// refused.
Engine::Template Figure(bool withBottom) {
  return {"Figure", [withBottom](Engine::SceneObject& root) {
            root.CreateChild("Top");
            if (withBottom) root.CreateChild("Bottom");
          }};
}

// A stand-in for every enemy figure the scenes register.
void RegisterFigureStandIns(Engine::AssetStore& assets) {
  Engine::AssetStore real(RINGFIGHT_ASSET_DIR);
  Scenes::RegisterTemplates(real);
  // Searching backwards from position 0 can match only at the start: "Enemy/Golem" is taken,
  // "UI/EnemyStatusBar" is not.
  for (const std::string& path : real.TemplatePaths())
    if (path.rfind("Enemy/", 0) == 0) assets.RegisterTemplate(path, Figure(true));
}

// Stand-ins for the scene's templates, so these cases test the check and not the scenes.
void RegisterStandIns(Engine::AssetStore& assets) {
  RegisterFigureStandIns(assets);
  // Registered by itself because its path does not start with "Enemy/" and the check insists on
  // it. It has no build function.
  assets.RegisterTemplate("UI/EnemyStatusBar", Engine::Template{"EnemyStatusBar", nullptr});
}

// The two streams are kept apart so that a case can demand silence on one of them.
struct Outcome {
  int code;
  std::string out, err;
};

// Both captures start before the check runs, and reading each one back also ends it, so the next
// call can capture again. The braces evaluate left to right, after the code has been stored.
Outcome Check(Engine::Game& game) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = CheckAllData(game);
  return {code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

// Uses the templates the scenes really register, so it covers records and templates together.
TEST(DataCheckTest, ShippedDataPasses) {
  TestGame t;
  Scenes::RegisterTemplates(t.assets);
  Outcome o = Check(t.game);
  EXPECT_EQ(o.code, 0) << o.err;
  // MatchesRegex has to match the whole output, so any extra line fails. The count is left open,
  // so adding records does not break the test.
  EXPECT_THAT(o.out, MatchesRegex("data ok: [0-9]+ records\n"));
  EXPECT_EQ(o.err, "");
}

// If this passes while the case above fails, the trouble is in the scenes' templates and not in
// the records.
TEST(DataCheckTest, ShippedRecordsPassWithStandInTemplates) {
  TestGame t;
  RegisterStandIns(t.assets);
  Outcome o = Check(t.game);
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_THAT(o.out, MatchesRegex("data ok: [0-9]+ records\n"));
}

TEST(DataCheckTest, FirstProblemIsPrintedAndFails) {
  const struct {
    const char* overlay;
    const char* message;
  } cases[] = {
      // Broken/ cases sit on the Common fixture records, CheckData/ ones on the shipped
      {"Broken/unknown_kind", "SlotValueData/bad.json: field \"effect\": expected"},
      {"Broken/duplicate_equipment_id", "EquipmentData/b.json: field \"id\": expected"},
      {"Broken/move_cycle", "WorldData/wd_1.json: field \"slotValueIds\": expected"},
      {"CheckData/world_gap", "WorldData/wd_2.json: expected a record"},
      // World 1 alone: clearing it would unlock a world that cannot be fought.
      {"CheckData/only_world_1", "WorldData/wd_2.json: expected a record for every world from 1 to 8"},
      {"CheckData/world_name", "WorldData/world_one.json: expected a world record named wd_1 to wd_8"},
      {"Broken/prop_grade_empty", "PropData: field \"grade\": expected at least one prop of each grade"},
      {"Broken/prop_buff_without_record", "PropData/a.json: field \"parameterList[0]\": expected the id of a BuffData"},
      {"Broken/event_without_parameter", "GameEventData/bad.json: field \"parameterList\": expected"},
      // Rewards and the shop need props; a random-event slot needs an event to draw.
      {"CheckData/no_props", "PropData: expected prop records"},
      {"CheckData/no_events", "GameEventData: expected at least one board event record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overlay);
    TestGame t;
    RegisterStandIns(t.assets);
    // Common has to go on before the case's own overlay, which must lie on top of it. CheckData
    // cases skip it and keep the shipped records underneath.
    if (std::string(c.overlay).starts_with("Broken/")) t.assets.AddRecordOverlay(Fixtures + "Common");
    t.assets.AddRecordOverlay(Fixtures + c.overlay);
    t.assets.RegisterTemplate("Test/Figure", Figure(true));
    Outcome o = Check(t.game);
    EXPECT_EQ(o.code, 1);
    EXPECT_THAT(o.err, HasSubstr(std::string("ringfight --check-data: ")));
    EXPECT_THAT(o.err, HasSubstr(c.message));
    EXPECT_EQ(o.out, "");
  }
}

// A designer who broke three records (one in an entry of a list) hears of all three in one go,
// each by its file under the Assets folder and the field's place, and a world that fights the
// broken enemy names the place in its own record too.
TEST(DataCheckTest, EveryBrokenRecordIsListedBeforeItFails) {
  TestGame t;
  RegisterStandIns(t.assets);
  t.assets.AddRecordOverlay(Fixtures + "CheckData/three_broken");
  Outcome o = Check(t.game);
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.out, "");
  const std::string head = "ringfight --check-data: ";
  // The first problem has no newline before it, so the prefix must open the output.
  EXPECT_EQ(o.err.substr(0, head.size()), head) << o.err;
  // A leading newline in an entry proves that the problem starts a line of its own. The buff entry
  // has none, so it may also be the first line.
  for (const char* named :
       {"\nringfight --check-data: Resources/EnemyData/goblin.json: field \"attackMultiplyingPower\": "
        "expected a number, found \"strong\"\n",
        "ringfight --check-data: Resources/BuffData/buff_1.json: field \"name\": expected",
        "\nringfight --check-data: Resources/PropData/prop_01_concrete_dice.json: field "
        "\"parameterList[1]\": expected a number, found \"two\"\n",
        "\nringfight --check-data: Resources/WorldData/wd_1.json: field "
        "\"enemyDatas[1].attackMultiplyingPower\": expected"})
    EXPECT_THAT(o.err, HasSubstr(named));
  EXPECT_THAT(o.err, Not(HasSubstr("Assets/Resources/"))) << "one form of path: under the Assets folder";
  // Three broken records give four problems, as world 1 reports the broken goblin again from its
  // own enemy list. The total comes last.
  EXPECT_THAT(o.err, testing::EndsWith("\nringfight --check-data: 4 problems\n"));
}

TEST(DataCheckTest, EnemyFigureWithoutMarkersIsRefused) {
  TestGame t;
  RegisterStandIns(t.assets);
  // Registering a path again replaces its template, so this has to follow RegisterStandIns.
  t.assets.RegisterTemplate("Enemy/Golem", Figure(false));
  Outcome o = Check(t.game);
  EXPECT_EQ(o.code, 1);
  EXPECT_THAT(o.err, HasSubstr("EnemyData/golem.json: field \"enemyTemplate\": expected"));
  EXPECT_THAT(o.err, HasSubstr("\"Enemy/Golem\" has no \"Bottom\""));
}

TEST(DataCheckTest, TemplateWhoseBuildFailsIsNamed) {
  TestGame t;
  RegisterStandIns(t.assets);
  // No record in this test points at the template: being registered is enough for the check to
  // build it. The exception's text ends up in the message.
  t.assets.RegisterTemplate("UI/Broken", Engine::Template{"Broken", [](Engine::SceneObject&) {
                                                            throw std::runtime_error("no such picture");
                                                          }});
  Outcome o = Check(t.game);
  EXPECT_EQ(o.code, 1);
  EXPECT_THAT(o.err, HasSubstr("template \"UI/Broken\": its build failed: no such picture"));
}

TEST(DataCheckTest, StatusBarTemplateMustBeRegistered) {
  TestGame t;
  // Registers the figures alone, which leaves the status bar as the one template missing.
  RegisterFigureStandIns(t.assets);
  Outcome o = Check(t.game);
  EXPECT_EQ(o.code, 1);
  EXPECT_THAT(o.err, HasSubstr("template \"UI/EnemyStatusBar\": expected it registered"));
}

}  // namespace
