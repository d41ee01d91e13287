// The first-fight guide: open at the first fight until read to its end, then remembered in the
// store; open again on demand; never in the way of the board or the move button.
#include <gtest/gtest.h>

#include "Assets/Script/Fight/Guide/FightGuide.h"
#include "tests/Script/FightFixture.h"

namespace {

using Script::Guide::FightGuide;

class Guide : public FightFixture {
 protected:
  FightGuide* guide() { return scene().FindComponent<FightGuide>(); }
  bool PageShown(const char* name) {
    Engine::SceneObject* page = Find(std::string("Canvas/FightGuide/") + name);
    return page && page->ActiveInHierarchy();
  }
  // Leaves this fight scene and starts another on the same store, as a restart does.
  void NextFightScene() {
    game().LoadScene(Script::FightScene);
    runner().Step(2);  // the change, then the new scene's start
  }
};

TEST_F(Guide, OpensAtTheFirstFightAndIsRememberedOnceReadToItsEnd) {
  ASSERT_TRUE(PageShown("Attribute"));
  EXPECT_FALSE(PageShown("Enemy"));
  runner().Click("Canvas/FightGuide/Attribute");
  ASSERT_TRUE(PageShown("Enemy"));
  EXPECT_FALSE(PageShown("Attribute"));
  runner().Click("Canvas/FightGuide/Enemy");
  ASSERT_TRUE(PageShown("Board"));
  EXPECT_EQ(store().GetInt(FightGuide::SeenKey), 0);  // not read to its end yet
  runner().Click("Canvas/FightGuide/Board");
  EXPECT_FALSE(guide()->IsShown());
  EXPECT_FALSE(PageShown("Board"));
  EXPECT_EQ(store().GetInt(FightGuide::SeenKey), 1);

  NextFightScene();
  EXPECT_FALSE(guide()->IsShown());
  EXPECT_FALSE(PageShown("Attribute"));
}

TEST_F(Guide, OpensAgainOnDemandFromItsFirstPage) {
  guide()->Close();
  NextFightScene();
  ASSERT_FALSE(guide()->IsShown());
  guide()->Show();
  runner().Step();
  EXPECT_TRUE(PageShown("Attribute"));
  runner().Click("Canvas/FightGuide/Attribute");
  runner().Click("Canvas/FightGuide/Enemy");
  runner().Click("Canvas/FightGuide/Board");
  EXPECT_FALSE(guide()->IsShown());
  EXPECT_EQ(store().GetInt(FightGuide::SeenKey), 1);
}

TEST_F(Guide, AMoveWhileItIsOpenPutsItAwayUnreadAndTheNextFightOpensItAgain) {
  ASSERT_TRUE(guide()->IsShown());
  PressMove(2);  // the move button is within reach while the guide is open
  EXPECT_TRUE(rucksack()->animating);
  EXPECT_FALSE(guide()->IsShown());
  ASSERT_TRUE(RunTurn());
  EXPECT_FALSE(guide()->IsShown());
  EXPECT_EQ(store().GetInt(FightGuide::SeenKey), 0);

  NextFightScene();
  EXPECT_TRUE(PageShown("Attribute"));
}

TEST_F(Guide, LeavesTheSaveKeysAlone) {
  // Read to its end in the middle of a run: the run's record reads as it did.
  const int money = Script::KeepFileMgr::Of(game()).GetMoney(), world = Script::KeepFileMgr::Of(game()).GetWorldID();
  const int level = Script::KeepFileMgr::Of(game()).GetLevel(),
            attribute = Script::KeepFileMgr::Of(game()).GetAttribute();
  guide()->Close();
  runner().Step();
  EXPECT_EQ(Script::KeepFileMgr::Of(game()).GetMoney(), money);
  EXPECT_EQ(Script::KeepFileMgr::Of(game()).GetWorldID(), world);
  EXPECT_EQ(Script::KeepFileMgr::Of(game()).GetLevel(), level);
  EXPECT_EQ(Script::KeepFileMgr::Of(game()).GetAttribute(), attribute);
}

}  // namespace
