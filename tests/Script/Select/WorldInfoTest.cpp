// What the world select tells of the worlds beside the paging: the name over the picture, a long
// press on the picture (levels, enemies, world money), and the next world shown locked with what
// opens it, while the arrows keep to the highest open world.
#include <gtest/gtest.h>

#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Select/WorldInfo.h"
#include "Assets/Script/Settings/TextTable.h"
#include "tests/Script/Select/SelectFixture.h"

namespace {

using Script::KeepFileMgr;

// Worlds 2 and 3 of a fixture: five levels of three kinds of enemy, and three of two.
class WorldNames : public SelectFixture {
 protected:
  WorldNames() : SelectFixture(SelectTestData("Worlds")) {}
  std::string Held(std::string_view path) {
    t.runner.Press(path);
    t.runner.RunFor(0.6);
    Engine::SceneObject* tip = Find("ExactTip");
    std::string shown = tip && tip->ActiveInHierarchy() ? Text("Canvas/ExactTip/Text") : "<no tip>";
    t.runner.Release(path);
    t.runner.Step();
    return shown;
  }
  static std::string InEnglish(const std::string& text) {
    static auto english = Script::Settings::TextTable::Load(std::string(RINGFIGHT_ASSET_DIR) + "/Text/en.txt");
    return english->Show(text);
  }
};

// Opened with `open` the highest open world.
struct Lock {
  int open;
  const char* name;    // over the picture, on opening
  const char* locked;  // under it; null when every world is open
};
void PrintTo(const Lock& c, std::ostream* os) { *os << "world " << c.open << " open"; }

class WorldLock : public WorldNames, public ::testing::WithParamInterface<Lock> {};

TEST_P(WorldLock, TheNextWorldShowsLockedWhileTheArrowsKeepToTheOpenOnes) {
  const Lock& c = GetParam();
  KeepFileMgr::Of(t.game).SetNowMaxWorld(c.open);
  Open();
  EXPECT_EQ(Text("WorldName"), c.name);
  EXPECT_FALSE(Shown("RightButton"));
  EXPECT_EQ(Shown("LockedWorld"), c.locked != nullptr);
  if (!c.locked) return;
  EXPECT_EQ(Text("LockedText"), c.locked);
  // The lock is no way past the open worlds: a tap on it pages nowhere and stores nothing.
  t.runner.Click("Canvas/Panel/LockedWorld/Lock");
  EXPECT_EQ(init()->NowWorld(), c.open);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldID(), 0);
  if (c.open == 1) return;
  // A lower world on display has the way up: no lock then, and its own name.
  t.runner.Click("LeftButton");
  EXPECT_FALSE(Shown("LockedWorld"));
  EXPECT_TRUE(Shown("RightButton"));
  t.runner.Step();
  EXPECT_EQ(Text("WorldName"),
            "世界" + std::to_string(c.open - 1) + " " + Script::Select::WorldInfo::NameOf(c.open - 1));
  t.runner.Click("RightButton");
  t.runner.Step();
  EXPECT_TRUE(Shown("LockedWorld"));
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldLock,
                         ::testing::Values(Lock{1, "世界1 草原", "世界2 森林：通关世界1后开启"},
                                           Lock{3, "世界3 沙漠", "世界4 冰原：通关世界3后开启"},
                                           Lock{8, "世界8 暗影之境", nullptr}));

// Held, the picture tells the world's levels, its enemies (each once, in the order met) and the
// world money a cleared run pays; the lock tells the same of the locked world and what opens it.
TEST_F(WorldNames, HeldThePictureAndTheLockTellTheirWorlds) {
  KeepFileMgr::Of(t.game).SetNowMaxWorld(2);
  Open();
  const std::string picture = Held("WorldImage");
  EXPECT_EQ(picture, "森林（世界2）\n共5关：灰狼、树精、雪怪\n通关可得世界币400");
  EXPECT_EQ(InEnglish(picture),
            "Forest (World 2)\n5 levels: Grey wolf, Treant, Yeti\nClearing it pays 400 world coins");
  const std::string lock = Held("Canvas/Panel/LockedWorld/Lock");
  EXPECT_EQ(lock, "沙漠（世界3，未开启）\n通关世界2后开启\n共3关：毒蝎、木乃伊\n通关可得世界币550");
  EXPECT_EQ(InEnglish(lock),
            "Desert (World 3, locked)\nOpens when World 2 is cleared\n3 levels: Scorpion, Mummy\nClearing it pays 550 "
            "world coins");
  EXPECT_EQ(InEnglish(Text("LockedText")), "World 3 Desert opens after World 2");
  EXPECT_EQ(Held("LeftButton"), "<no tip>");  // the arrows page; they tell nothing
}

}  // namespace
