// The fight set-up of a fresh run, on the real fight scene with the shipped world 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Engine/Log.h"
#include "tests/Script/FightFixture.h"

namespace {

TEST_F(FightFixture, AFreshRunFillsTheBoardInLayoutOrderAndMeetsTheFirstEnemy) {
  auto world = Script::DAO::Dao(game().Assets()).GetWorldData(1);
  ASSERT_NE(world, nullptr);
  std::vector<Script::MoveTable::SlotValue*> values = rucksack()->GetAllSlotValue();
  ASSERT_EQ(values.size(), 16u);
  for (size_t p = 0; p < values.size(); ++p) {
    ASSERT_NE(values[p], nullptr) << "ring position " << p;
    EXPECT_EQ(values[p]->id, world->slotValueIds[p]) << "ring position " << p;
    EXPECT_EQ(values[p]->nowLevel, 0) << "ring position " << p;
  }
  EXPECT_EQ(player()->Money(), 10);
  EXPECT_EQ(player()->Attribute(), 5);
  ASSERT_NE(enemy(), nullptr);
  EXPECT_EQ(enemy()->Object().name, world->enemyDatas[0]->enemyTemplate->name);
  EXPECT_EQ(levelMgr()->NowLevel(), 0);
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_TRUE(Find("ActionPropBar")->ActiveSelf());
  EXPECT_FALSE(Find("ShowPropBar")->ActiveSelf());
}

// A save naming a world that has no record (a damaged store, say) leaves the fight unstarted
// with a message, instead of bringing the game down.
class UnknownWorld : public FightFixture {
 protected:
  UnknownWorld() : FightFixture(Options{.world = 99}) {}
  void BeforeLoad() override {
    Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
      if (level == Engine::LogLevel::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override { Engine::Log::SetSink({}); }
  std::vector<std::string> errors;
};

TEST_F(UnknownWorld, IsReportedAndTheFightDoesNotBegin) {
  runner().RunFor(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("world 99"), std::string::npos) << errors[0];
  EXPECT_FALSE(MoveButtonShown());
  EXPECT_EQ(enemy(), nullptr);
  EXPECT_EQ(rucksack()->GetNowSlotValue(), nullptr);
}

}  // namespace
