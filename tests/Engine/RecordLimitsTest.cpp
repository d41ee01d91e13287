// What a record may not do to the loader: nest without end, hold a number no type can take,
// hand an error message a value of any size, or name a picture that is not one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Assets.h"

namespace {

namespace fs = std::filesystem;

// The smallest record that reaches every reader under test. The count is required and read first;
// the other fields are read only when present. The two factor fields are read for their range
// check alone and their values dropped.
struct Probe {
  int32_t count = 0;
  std::string name;
  Engine::Picture picture;
  static Probe Read(const Engine::RecordReader& r) {
    Probe p;
    p.count = r.Int("count");
    if (r.Has("name")) p.name = r.Text("name");
    if (r.Has("picture")) p.picture = r.PictureField("picture");
    if (r.Has("factor")) r.Float("factor");
    if (r.Has("factors")) r.FloatList("factors");
    return p;
  }
};

struct Case {
  const char* name;
  std::string text;
  const char* field;           // named in the message
  const char* says = nullptr;  // and this, when set
};

// The process id in the directory name keeps test processes running side by side from overwriting
// each other's record.
class RecordLimits : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ringfight_records_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "Probe");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(RecordLimits, RefusedWithFileFieldAndABoundedMessage) {
  // The unnamed stream closes at the end of this statement, so the record is on disk before it is
  // loaded.
  std::ofstream(dir_ / "Probe" / "p_1.json") << GetParam().text;
  Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);
  assets.AddRecordOverlay(dir_.string());
  try {
    assets.Load<Probe>("Probe/p_1");
    FAIL() << "the record loaded";
  } catch (const Engine::RecordError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("p_1.json"), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("field \"") + GetParam().field + "\""), std::string::npos) << message;
    // The bound holds even when the offending value is a megabyte long, so a message must shorten
    // what it quotes.
    EXPECT_LT(message.size(), 400u) << message.substr(0, 400);
    if (GetParam().says) {
      EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    }
  }
}

// Nested(3) gives [[[]]], balanced, so only the depth can be at fault.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string LongList(size_t count) {
  std::string out = "[";
  for (size_t i = 0; i < count; ++i) out += i ? ", 1" : "1";
  return out + "]";
}

// The numbers sit just past different limits: 1e400 is too large for a double, while 1e308 fits a
// double but not a float, whose largest value is about 3.4e38. A fault inside a list is named with
// its index from 0, as in factors[1]. Two records are also cut off before their end, and the
// message must still name the field being read.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordLimits,
    testing::Values(Case{"DeepNesting", "{\"count\": 1, \"name\": " + Nested(70000) + "}", "name"},
                    Case{"DeepNestingBeforeTheFieldsEnd", "{\"count\": " + Nested(70000), "count"},
                    Case{"JustTooDeep", "{\"count\": 1, \"name\": " + Nested(33) + "}", "name"},
                    Case{"NumberOverflow", "{\"count\": 1e400}", "count"},
                    Case{"FloatOutOfRange", "{\"count\": 1, \"factor\": 1e308}", "factor", "1e+308 is out of range"},
                    Case{"FloatInAListOutOfRange", "{\"count\": 1, \"factors\": [1, -3.5e38]}", "factors[1]",
                         "-3.5e+38 is out of range"},
                    Case{"HugeWrongValue", "{\"count\": \"" + std::string(1 << 20, 'x') + "\"}", "count"},
                    Case{"HugeTextNotClosed", "{\"count\": 1, \"name\": \"" + std::string(900 << 10, 'x'), "name"},
                    Case{"HugePicturePath", "{\"count\": 1, \"picture\": \"" + std::string(900 << 10, 'x') + "\"}",
                         "picture"},
                    Case{"HugeWrongList", "{\"count\": " + LongList(100000) + "}", "count"},
                    Case{"NotAPicture", "{\"count\": 1, \"picture\": \"Audio/click.wav\"}", "picture"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The counterpart to JustTooDeep: 30 nested lists load where 33 are refused, so the limit lies
// between them. They sit in a field that Probe never reads, which shows that the depth rule covers
// the whole record. The test stands outside the fixture, so it makes and removes its own
// directory.
TEST(RecordLimits, NestingTheGameUsesStillLoads) {
  const fs::path dir = fs::temp_directory_path() / ("ringfight_records_ok_" + std::to_string(getpid()));
  fs::create_directories(dir / "Probe");
  std::ofstream(dir / "Probe" / "p_1.json")
      << "{\"count\": 3, \"name\": \"a\", \"deep\": " + Nested(30) + ", \"picture\": \"Art/Board/cell.svg\"}";
  Engine::AssetStore assets(RINGFIGHT_ASSET_DIR);
  assets.AddRecordOverlay(dir.string());
  auto probe = assets.Load<Probe>("Probe/p_1");
  // Removed before the checks, because a failed ASSERT_NE returns from the test at once and would
  // leave the directory behind.
  fs::remove_all(dir);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 3);
  EXPECT_TRUE(probe->picture);
}

}  // namespace
