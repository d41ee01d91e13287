// What the board tells before a move: arrows along the ring in the marker's way, and while the
// player's turn waits the slots 1 to 5 steps ahead marked with their count (a setting turns the
// marks off).
#include <gtest/gtest.h>

#include <vector>

#include "Assets/Script/Fight/MoveTable/BoardIntent.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/RucksackSlot.h"
#include "Assets/Script/Settings/GameSettings.h"
#include "tests/Script/FightFixture.h"

namespace {

using Script::MoveTable::BoardIntent;

class Intent : public FightFixture {
 protected:
  Intent() : FightFixture(Options{.recordOverlay = FightTestData("Script/Fight/FirstWorld")}) {}
  BoardIntent* intent() { return scene().FindComponent<BoardIntent>(); }
  // Where the marks stand, as ring positions (each mark over the centre of one ring slot).
  std::vector<int> MarksSeen() {
    std::vector<int> seen;
    auto ring = rucksack()->RingSlots();
    for (Engine::SceneObject* mark : Find("BoardIntent")->Children()) {
      if (mark->name != "Landing" || !mark->ActiveInHierarchy()) continue;
      for (size_t p = 0; p < ring.size(); ++p) {
        Engine::Vec3 a = ring[p]->Object().WorldPosition(), b = mark->WorldPosition();
        if (a.x == b.x && a.y == b.y) seen.push_back(static_cast<int>(p));
      }
    }
    return seen;
  }
};

TEST_F(Intent, TheSlotsOneToFiveAheadAreMarkedWhileTheTurnWaits) {
  runner().Step();
  EXPECT_EQ(MarksSeen(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(intent()->Marked(), MarksSeen());

  PressMove(2);
  runner().Step();
  EXPECT_TRUE(MarksSeen().empty()) << "nothing marked while the marker walks";
  ASSERT_TRUE(RunTurn());
  runner().Step();
  EXPECT_EQ(MarksSeen(), (std::vector<int>{3, 4, 5, 6, 7}));
}

TEST_F(Intent, TheSettingTurnsTheMarksOffAndTheArrowsStay) {
  Script::Settings::GameSettings::Of(game()).SetLandingMarks(false);
  runner().Step();
  EXPECT_TRUE(MarksSeen().empty());
  EXPECT_TRUE(intent()->Marked().empty());
  EXPECT_EQ(store().GetInt(Script::Settings::GameSettings::LandingMarksKey), 0);
  size_t arrows = 0;
  for (Engine::SceneObject* o : Find("BoardIntent")->Children()) arrows += o->name == "Arrow" && o->ActiveInHierarchy();
  EXPECT_EQ(arrows, 16u);
  Script::Settings::GameSettings::Of(game()).SetLandingMarks(true);
  runner().Step();
  EXPECT_EQ(MarksSeen().size(), 5u);
}

// A slot value with levels shows its level as a number, and the number follows an upgrade; a value
// of one level shows none.
TEST_F(Intent, ALevelIsWrittenAsANumberThatFollowsTheUpgrade) {
  runner().Step();
  EXPECT_EQ(intent()->LevelShown(1), "1");  // Add
  EXPECT_EQ(intent()->LevelShown(2), "") << "AddMoney has one level";
  PressMove(1);  // Add: its panel opens
  ASSERT_TRUE(RunTurn());
  runner().Click("Canvas/UpgradeUI/UpgradeButton");
  runner().Step(2);
  EXPECT_EQ(intent()->LevelShown(1), "2");
}

// Each arrow lies between a ring slot and the next one, so the sixteen trace the ring's way.
TEST_F(Intent, EachArrowLiesBetweenASlotAndTheNext) {
  runner().Step();
  auto ring = rucksack()->RingSlots();
  std::vector<Engine::SceneObject*> arrows;
  for (Engine::SceneObject* o : Find("BoardIntent")->Children())
    if (o->name == "Arrow") arrows.push_back(o);
  ASSERT_EQ(arrows.size(), ring.size());
  for (size_t p = 0; p < ring.size(); ++p) {
    Engine::Vec3 a = ring[p]->Object().WorldPosition(), b = ring[(p + 1) % ring.size()]->Object().WorldPosition();
    EXPECT_FLOAT_EQ(arrows[p]->WorldPosition().x, (a.x + b.x) / 2) << p;
    EXPECT_FLOAT_EQ(arrows[p]->WorldPosition().y, (a.y + b.y) / 2) << p;
  }
}

}  // namespace
