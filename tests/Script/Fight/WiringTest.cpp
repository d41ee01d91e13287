// The fight scene's references: built as the game builds it, nothing is reported missing; a
// reference that a builder forgot is reported once, when its component is created, in one line
// that names the component and the field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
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
  Script::KeepFileMgr::IsReadFile = false;
  TestGame t;
  Scenes::RegisterAll(t.game);
  Script::KeepFileMgr::SetWorld(1);
  t.Load([&](Engine::Scene& s) {
    FightParts parts = Scenes::Fight::BuildFight(s);
    if (forget) forget(parts);
  });
  t.runner.Step(2);
}

TEST(WiringTest, TheFightAsBuiltMissesNothing) {
  LogCapture log;
  BuildFight(nullptr);
  EXPECT_EQ(log.Count(Missing), 0u);
}

TEST(WiringTest, AForgottenReferenceIsNamedOnceAtCreation) {
  struct Case {
    const char* line;  // what the one line names
    std::function<void(FightParts&)> forget;
  };
  const Case cases[] = {
      {"Player: not set in the scene: enemyBar", [](FightParts& p) { p.managers.player->enemyBar = nullptr; }},
      {"EnemyBar: not set in the scene: levelMgr", [](FightParts& p) { p.managers.enemyBar->levelMgr = nullptr; }},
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
