// FightFixture: the real fight scene (scene 3, built by Scenes::RegisterAll) on the headless
// backend with an in-memory save store, loaded fresh for every test and stepped once, so the
// fight set-up has run: board filled, fighter at money 10 / attribute 5, the first enemy of the
// world standing, the move button shown.
//
// Use:
//   TEST_F(FightFixture, Something) { PressMove(3); ASSERT_TRUE(RunTurn()); EXPECT_EQ(...); }
//
// To change what the scene loads, derive and pass Options (they are applied BEFORE the scene is
// built, so the equipment bar, the buff bar and the set-up see them):
//   class RichFight : public FightFixture {
//    protected:
//     RichFight() : FightFixture(Options{.recordOverlay = FightTestData("Script/Fight/MyCase"),
//                                        .equipmentLevels = {{Script::Equip::EquipmentType::AddPlayerHurt, 2}}}) {}
//   };
// or override BeforeLoad() to write anything else into store() first.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/Equip/EquipmentType.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Tools/TestKit/TestGame.h"
#include "tests/Script/ClassicRecords.h"

// A folder under tests/data.
inline std::string FightTestData(const std::string& relative) {
  // Appended in place: g++ 12 at -O3 takes the one-line concatenation for an overflow (-Warray-bounds).
  std::string path = RINGFIGHT_TEST_DATA;
  path += '/';
  path += relative;
  return path;
}

class FightFixture : public ::testing::Test {
 public:
  struct Options {
    // A folder laid out like Assets/Resources whose records are found before the shipped ones.
    std::string recordOverlay;
    // Saved equipment levels (1 = the first entry of the record's parameterList).
    std::map<Script::Equip::EquipmentType, int> equipmentLevels;
    // The world the run plays; 0 leaves the store untouched (with no world stored the fight cannot
    // start and the game goes back to the world select).
    int world = 1;
    // Fixed seed for the draws that a test does not script.
    uint64_t seed = 1;
  };

 protected:
  FightFixture() : FightFixture(Options{}) {}
  explicit FightFixture(Options options) : options_(std::move(options)) {}

  void SetUp() override {
    Script::KeepFileMgr::Of(game()).IsReadFile = false;
    // The fight tests play the records as they stood when the tests were written, so that tuning the
    // shipped records leaves them as they are; a test's own folder comes before those.
    UseClassicRecords(t_.assets);
    if (!options_.recordOverlay.empty()) t_.assets.AddRecordOverlay(options_.recordOverlay);
    t_.game.Rand().Seed(options_.seed);
    if (options_.world != 0) Script::KeepFileMgr::Of(game()).SetWorld(options_.world);
    for (auto [type, level] : options_.equipmentLevels)
      Script::KeepFileMgr::Of(game()).SetEquipmentGrade(level, static_cast<int>(type));
    BeforeLoad();
    Scenes::RegisterAll(t_.game);
    t_.game.LoadScene(Script::FightScene);
    runner().Step();
  }

  // Runs after the options are written and before the scene is built.
  virtual void BeforeLoad() {}

  // The game under test: its ad manager (AddADMgr in BeforeLoad), store, media and runner.
  TestGame& testGame() { return t_; }
  Engine::Game& game() { return t_.game; }
  Engine::HeadlessRunner& runner() { return t_.runner; }
  Engine::HeadlessMedia& media() { return t_.media; }
  Engine::MemoryKeyValueStore& store() { return t_.store; }
  Engine::Scene& scene() { return t_.game.ActiveScene(); }

  Script::Player* player() { return Script::FightContext::Of(scene()).player.Get(); }
  Script::MoveTable::Rucksack* rucksack() { return scene().FindComponent<Script::MoveTable::Rucksack>(); }
  Script::EnemyBar* enemyBar() { return scene().FindComponent<Script::EnemyBar>(); }
  Script::Enemy* enemy() { return enemyBar() ? enemyBar()->GetEnemy() : nullptr; }
  Script::Buff::BuffBar* buffBar() { return scene().FindComponent<Script::Buff::BuffBar>(); }
  Script::Equip::EquipmentBar* equipmentBar() { return scene().FindComponent<Script::Equip::EquipmentBar>(); }
  Script::MoveTable::UpgradeUI* upgradeUI() { return scene().FindComponent<Script::MoveTable::UpgradeUI>(); }
  Script::LevelMgr* levelMgr() { return scene().FindComponent<Script::LevelMgr>(); }
  // Any object of the scene by path or name ("MoveTableButton", "Canvas/UpgradeUI", ...).
  Engine::SceneObject* Find(std::string_view pathOrName) { return runner().Find(pathOrName); }

  bool MoveButtonShown() {
    Engine::SceneObject* button = Find("MoveTableButton");
    return button && button->ActiveInHierarchy();
  }

  // The player's tap on the move button, with the board's draw of 1 to 5 scripted to `distance`.
  // Steps the click's frame (the move has begun and the button is hidden when this returns).
  void PressMove(int distance) {
    game().Rand().PushInt(distance);
    runner().Click("MoveTableButton");
  }

  // Steps frames until the move button is shown again: the turn went round (the fighter's action,
  // the enemy's round, any enemy attack). A test failure, and false, when it has not come back
  // within maxSeconds of game time (a shop, reward or outcome panel waiting for the player, say).
  bool RunTurn(double maxSeconds = 30) {
    bool back = runner().RunUntil([this] { return MoveButtonShown(); }, maxSeconds);
    if (!back) ADD_FAILURE() << "the move button did not come back within " << maxSeconds << " s";
    return back;
  }

  bool RewardShown() {
    Engine::SceneObject* entry = Find("Reward0");
    return entry && entry->ActiveInHierarchy();
  }

  // Steps frames until the reward panel shows its entries (a kill, once the action that killed
  // is over). A test failure, and false, when it has not opened within maxSeconds of game time.
  bool RunUntilReward(double maxSeconds = 30) {
    bool shown = runner().RunUntil([this] { return RewardShown(); }, maxSeconds);
    if (!shown) ADD_FAILURE() << "the reward panel did not open within " << maxSeconds << " s";
    return shown;
  }

  // The player's press on reward entry `index` (steps the press's frame).
  void TakeReward(int index = 0) { runner().Click("Reward" + std::to_string(index)); }

 private:
  Options options_;
  TestGame t_;
};
