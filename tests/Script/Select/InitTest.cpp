// World select: paging between world 1 and the highest unlocked world, the banked world money as
// a plain number, entering a world, and the jump straight to the loading screen when a run is in
// progress. Damaged numbers in the store are clamped or cleared, never indexed with.
#include <gtest/gtest.h>

#include "Assets/Script/KeepFileMgr.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/Select/SelectFixture.h"

namespace {

using Script::KeepFileMgr;

class WorldSelect : public SelectFixture {};

TEST_F(WorldSelect, FreshInstallShowsWorldOneWithNoPagingButtons) {
  Open();
  ASSERT_EQ(scene().Index(), 1);
  EXPECT_FALSE(KeepFileMgr::Of(t.game).IsReadFile);
  EXPECT_TRUE(Shown("Panel"));
  EXPECT_FALSE(Shown("Black"));
  EXPECT_EQ(init()->NowWorld(), 1);
  EXPECT_TRUE(DisplayedPicture() == WorldPicture(1));
  EXPECT_FALSE(Shown("LeftButton"));
  EXPECT_FALSE(Shown("RightButton"));
  EXPECT_EQ(Text("WorldMoneyText"), "0");
}

TEST_F(WorldSelect, PagesBetweenWorldOneAndTheHighestUnlocked) {
  KeepFileMgr::Of(t.game).SetNowMaxWorld(3);
  Open();
  // Opens on the highest unlocked world, with only the way down.
  EXPECT_EQ(init()->NowWorld(), 3);
  EXPECT_TRUE(DisplayedPicture() == WorldPicture(3));
  EXPECT_TRUE(Shown("LeftButton"));
  EXPECT_FALSE(Shown("RightButton"));

  t.runner.Click("LeftButton");
  EXPECT_EQ(init()->NowWorld(), 2);
  EXPECT_TRUE(Shown("LeftButton"));
  EXPECT_TRUE(Shown("RightButton"));
  t.runner.Click("LeftButton");
  EXPECT_EQ(init()->NowWorld(), 1);
  EXPECT_TRUE(DisplayedPicture() == WorldPicture(1));
  EXPECT_FALSE(Shown("LeftButton"));
  EXPECT_TRUE(Shown("RightButton"));

  t.runner.Click("RightButton");
  t.runner.Click("RightButton");
  EXPECT_EQ(init()->NowWorld(), 3);
  EXPECT_TRUE(DisplayedPicture() == WorldPicture(3));
  EXPECT_FALSE(Shown("RightButton"));
  // Paging stores nothing; only entering does.
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldID(), 0);
}

TEST_F(WorldSelect, BankedMoneyIsAPlainNumber) {
  KeepFileMgr::Of(t.game).SetWorldMoney(12345);
  Open();
  EXPECT_EQ(Text("WorldMoneyText"), "12345");  // the fight's labels would write 12.3K
}

TEST_F(WorldSelect, EnteringStoresTheWorldAfterEmptyingTheOldRunAndLoadsTheLoadingScreen) {
  KeepFileMgr::Of(t.game).SetNowMaxWorld(3);
  // The record of an earlier run, left behind in the store.
  KeepFileMgr::Of(t.game).SetSlotValueGrade(std::vector<int>(16, 2));
  KeepFileMgr::Of(t.game).SetLevel(4);
  Open();
  t.runner.Click("LeftButton");
  t.runner.Click("EnterButton");
  EXPECT_EQ(scene().Index(), 2);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldID(), 2);
  EXPECT_TRUE(KeepFileMgr::Of(t.game).GetSlotValueGrade().empty());
  EXPECT_FALSE(KeepFileMgr::Of(t.game).IsReadFile);
}

TEST_F(WorldSelect, ASecondTapOnEnterInTheSameFrameStoresNothingElse) {
  KeepFileMgr::Of(t.game).SetNowMaxWorld(2);
  Open();
  Engine::Button* enter = Find("EnterButton")->GetComponent<Engine::Button>();
  enter->Click();
  t.runner.Click("LeftButton");  // same frame as the scene change: ignored
  EXPECT_EQ(scene().Index(), 2);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldID(), 2);
}

TEST_F(WorldSelect, AStoredRunGoesStraightToTheLoadingScreenBehindTheCover) {
  KeepFileMgr::Of(t.game).SetWorld(5);
  t.game.LoadScene(Script::SelectScene);
  // Before its first frame the cover is up and the selection is not there.
  EXPECT_TRUE(Shown("Black"));
  EXPECT_FALSE(Shown("Panel"));
  t.runner.Step();
  EXPECT_EQ(scene().Index(), 2);
  EXPECT_TRUE(KeepFileMgr::Of(t.game).IsReadFile);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldID(), 5);
  // Nobody would see the opening clip: it is not played.
  EXPECT_TRUE(t.media.clips.empty());
}

TEST_F(WorldSelect, DamagedHighestWorldIsClampedForPaging) {
  struct Case {
    int stored, opensOn;
  };
  for (Case c : {Case{12, 8}, Case{-3, 1}, Case{8, 8}}) {
    SCOPED_TRACE(c.stored);
    KeepFileMgr::Of(t.game).SetNowMaxWorld(c.stored);
    t.game.LoadScene(Script::SelectScene);
    t.runner.Step(2);  // built at the end of the first frame, started in the second
    EXPECT_EQ(init()->NowWorld(), c.opensOn);
    EXPECT_FALSE(Shown("RightButton"));
    EXPECT_TRUE(DisplayedPicture() == WorldPicture(c.opensOn));
  }
}

TEST_F(WorldSelect, AStoredWorldThatIsNoWorldIsClearedAndTheSelectionShown) {
  for (int stored : {9, -1}) {
    SCOPED_TRACE(stored);
    LogCapture log;
    KeepFileMgr::Of(t.game).SetWorld(stored);
    t.game.LoadScene(Script::SelectScene);
    t.runner.Step(2);  // built at the end of the first frame, started in the second
    EXPECT_EQ(scene().Index(), 1);
    EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldID(), 0);
    EXPECT_FALSE(KeepFileMgr::Of(t.game).IsReadFile);
    EXPECT_TRUE(Shown("Panel"));
    EXPECT_TRUE(log.Has("is not a world"));
  }
}

}  // namespace
