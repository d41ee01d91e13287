// The fight scene's references: built as the game builds it, nothing is reported missing; a
// reference that a builder forgot is reported once, when its component is created, in one line
// that names the component and the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Tools/TestKit/LogCapture.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Scenes::Fight::FightParts;
constexpr const char* Missing = "not set in the scene";

// Builds the fight of world 1 as the game does, lets `forget` undo one piece of wiring before the
// creation callbacks run, and runs the first frames (creation, start, the set-up's first turn).
void BuildFight(const std::function<void(FightParts&)>& forget) {
  TestGame t;
  Scenes::RegisterAll(t.game);
  Script::KeepFileMgr::Of(t.game).SetWorld(1);
  t.Load([&](Engine::Scene& s) {
    FightParts parts = Scenes::Fight::BuildFight(s);
    if (forget) forget(parts);
  });
  t.runner.Step(2);
}

Script::FightContext& Context(FightParts& p) {
  return p.managers.player->GetScene().FindComponent<Script::FightContextHolder>()->context;
}

TEST(WiringTest, TheFightAsBuiltMissesNothing) {
  LogCapture log;
  BuildFight(nullptr);
  EXPECT_EQ(log.Count(Missing), 0u);
  EXPECT_EQ(log.Count("FightContext"), 0u);
}

// The context is found by type, once: every manager there exactly once, and a fight scene that
// holds a manager twice (or not at all) says which.
TEST(WiringTest, TheContextHoldsEachManagerExactlyOnce) {
  TestGame t;
  Scenes::RegisterAll(t.game);
  Script::FightContext found;
  Script::Player* built = nullptr;
  LogCapture log;
  t.Load([&](Engine::Scene& s) {
    FightParts parts = Scenes::Fight::BuildFight(s, {.setUp = false});
    found = Context(parts);
    EXPECT_TRUE(found.Missing().empty());
    EXPECT_EQ(found.player.Get(), parts.managers.player);
    EXPECT_EQ(found.rucksack.Get(), parts.board.rucksack);
    built = parts.managers.player;
    EXPECT_EQ(log.Count("FightContext"), 0u);

    s.CreateObject("SecondEnemySide")->AddComponent<Script::EnemyBar>();
    s.Destroy(&parts.managers.levelMgr->Object());
    Script::FightContext again = Scenes::Fight::FindFightContext(s);
    EXPECT_EQ(again.Missing(), (std::vector<std::string>{"EnemyBar", "LevelMgr"}));
    EXPECT_EQ(log.Count("the fight scene holds 2 EnemyBar; it needs exactly one"), 1u);
    EXPECT_EQ(log.Count("the fight scene holds 0 LevelMgr; it needs exactly one"), 1u);
    s.Destroy(s.Find("SecondEnemySide"));
  });
  // The fighter is also reachable class-wide, for callers outside the fight.
  EXPECT_EQ(Script::Player::instance.Get(), built);
}

TEST(WiringTest, AForgottenReferenceIsNamedOnceAtCreation) {
  struct Case {
    const char* line;  // what the one line names
    std::function<void(FightParts&)> forget;
  };
  const Case cases[] = {
      // The managers take each other from the fight's context (its own test is above); what a
      // builder still wires on them can be forgotten.
      {"Player: not set in the scene: playerAttackPosition",
       [](FightParts& p) { p.managers.player->playerAttackPosition = nullptr; }},
      {"EnemyBar: not set in the scene: enemyAttackPosition",
       [](FightParts& p) { p.managers.enemyBar->enemyAttackPosition = nullptr; }},
      {"Rucksack: not set in the scene: tipUI", [](FightParts& p) { p.board.rucksack->tipUI = nullptr; }},
      {"MoveTableButton: not set in the scene: rucksack",
       [](FightParts& p) { p.moveButton.moveTableButton->rucksack = nullptr; }},
      {"BuffBar: not set in the scene: buffTemplate", [](FightParts& p) { p.buffs.buffBar->buffTemplate = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    LogCapture log;
    BuildFight(c.forget);
    EXPECT_EQ(log.Count(Missing), 1u);
    EXPECT_EQ(log.Count(c.line), 1u);
  }
}

}  // namespace
