// The outcome panels on the real fight scene, through the player's taps: the settings button, the
// defeat and its one revive by a rewarded video, restart, the win and the next world, the ways back
// to the world select, and what each of them leaves in the save store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/Script/Ads/RewardVideoAgent.h"
#include "Assets/Script/Fight/Buff/BuffType.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/MoveTable/GameEventUI.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/Fight/SavedRun.h"
#include "tests/Script/FightFixture.h"

namespace {

using Script::KeepFileMgr;
using Auto = Engine::RewardedVideoScriptedProvider::Auto;

constexpr int World = 2;  // tests/data/Script/Fight/Levels: 10 slimes, world money 1000
constexpr int BankBefore = 50;

// What the outcome panels read and write in the store.
struct Saved {
  int world;
  int fightWorldMoney;
  int worldMoney;
  bool readFile;
  bool operator==(const Saved&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Saved& s) {
  return os << "{world " << s.world << ", fight " << s.fightWorldMoney << ", bank " << s.worldMoney << ", read "
            << s.readFile << "}";
}

class Outcome : public FightFixture {
 protected:
  // Resumes world `world` at `level` of tests/data/Script/Fight/Levels (world 1's board: a move of
  // 4 always lands on an attack), with 50 world money banked and world 2 the furthest unlocked.
  explicit Outcome(int level = 0, int world = World, Auto ads = Auto::Reward)
      : FightFixture(Options{.recordOverlay = FightTestData("Script/Fight/Levels"), .world = world}),
        level_(level),
        world_(world),
        script_(ads) {}

  void BeforeLoad() override {
    ads_ = &testGame().AddADMgr(script_);
    KeepFileMgr::Of(game()).SetNowMaxWorld(World);
    KeepFileMgr::Of(game()).SetWorldMoney(BankBefore);
    if (level_ > 0) SavedRun{.world = world_, .level = level_, .attribute = 5, .enemyAttack = 6}.Write(game());
  }

  Engine::RewardedVideoScriptedProvider* ads() { return ads_; }
  Script::OptionsUIMgr* options() { return scene().FindComponent<Script::OptionsUIMgr>(); }
  Script::Ads::RewardVideoAgent* agent() {
    return game().PersistentScene().FindComponent<Script::Ads::RewardVideoAgent>();
  }
  bool Shown(std::string_view name) {
    Engine::SceneObject* o = Find(name);
    return o && o->ActiveInHierarchy();
  }
  Saved Store() {
    return {store().GetInt(KeepFileMgr::NowSelectWorldName), store().GetInt(KeepFileMgr::FightWorldMoneyName),
            store().GetInt(KeepFileMgr::WorldMoneyName), KeepFileMgr::Of(game()).IsReadFile};
  }
  int EnemyCount() { return enemy()->enemyStatusBar->attackTimer->NowTime(); }

  // The fighter stands on 1 and the enemy strikes at the end of this turn.
  void Defeat() {
    ASSERT_NE(enemy(), nullptr);
    player()->SetStatus(player()->Money(), 1);
    enemyBar()->AddEnemyAttackTime(1 - EnemyCount());
    PressMove(4);
    ASSERT_TRUE(RunTurn());  // the enemy walks back and hands the controls over, under the panel
    ASSERT_TRUE(options()->LoseOpen());
  }
  // The sponsored clip for the revive, watched to the end.
  void WatchRevive() {
    runner().Click("ReviveButton");
    ASSERT_TRUE(runner().RunUntil([this] { return !Shown("LosePanel"); }, 5)) << "the revive did not pay";
  }
  // The fighter's blow kills the current enemy; the level's reward is taken if one is offered.
  void Kill() {
    player()->SetStatus(player()->Money(), 100000);
    PressMove(4);
    ASSERT_TRUE(runner().RunUntil([this] { return RewardShown() || Shown("WinPanel"); }, 10));
    if (RewardShown()) TakeReward(0);
  }
  // From the loading screen on to the fight of `world`: taps while scene 2 waits for one.
  void RunUntilFight(int world) {
    ASSERT_TRUE(runner().RunUntil(
        [this] {
          if (scene().Index() == 2) game().QueuePointer(Engine::PointerPhase::Pressed, {270, 480});
          if (scene().Index() == 2) game().QueuePointer(Engine::PointerPhase::Released, {270, 480});
          return scene().Index() == 3 && MoveButtonShown();
        },
        30));
    EXPECT_EQ(levelMgr()->NowLevel(), 0);
    EXPECT_EQ(store().GetInt(KeepFileMgr::NowSelectWorldName), world);
    EXPECT_EQ(store().GetInt(KeepFileMgr::NowLevel), 0);
    EXPECT_EQ(store().GetInt(KeepFileMgr::FightWorldMoneyName), 0);
    EXPECT_EQ(player()->Attribute(), 5);
    EXPECT_EQ(player()->Money(), 10);
    EXPECT_FALSE(player()->isRevive);
  }

  int level_;
  int world_;
  Auto script_;
  Engine::RewardedVideoScriptedProvider* ads_ = nullptr;
};

// A run resumed at level 3: 3 of 10 beaten, 200 of world money earned so far.
class Resumed : public Outcome {
 protected:
  Resumed() : Outcome(3) {}
};

// --- Settings ---

TEST_F(Resumed, TheSettingsPanelOffersRestartAndClosesBackToTheFight) {
  EXPECT_TRUE(Shown("SetupButton"));
  EXPECT_FALSE(Shown("LosePanel"));
  runner().Click("SetupButton");
  EXPECT_TRUE(Shown("LosePanel"));
  EXPECT_TRUE(Shown("HideUIButton"));
  EXPECT_TRUE(Shown("ReStartButton"));
  EXPECT_FALSE(Shown("ReviveButton"));
  EXPECT_FALSE(Shown("LoseText"));
  EXPECT_EQ(Find("Canvas/LosePanel/FightWorldMoneyText")->GetComponent<Engine::TextLabel>()->text, "200");
  runner().Click("HideUIButton");
  EXPECT_FALSE(Shown("LosePanel"));
  EXPECT_EQ(Store(), (Saved{World, 200, BankBefore, true})) << "looking at the settings changes nothing";
  PressMove(4);
  EXPECT_TRUE(RunTurn()) << "the fight goes on";
}

TEST_F(Resumed, RestartFromTheSettingsBanksTheRunAndStartsTheWorldAgain) {
  runner().Click("SetupButton");
  runner().Click("ReStartButton");
  EXPECT_EQ(scene().Index(), 2);
  EXPECT_EQ(Store(), (Saved{World, 0, BankBefore + 200, false}));
  EXPECT_TRUE(KeepFileMgr::Of(game()).GetSlotValueGrade().empty()) << "the abandoned run's record is emptied";
  RunUntilFight(World);
  EXPECT_EQ(Store(), (Saved{World, 0, BankBefore + 200, false}));
}

TEST_F(Resumed, ReturnFromTheSettingsBanksTheRunAndEndsIt) {
  runner().Click("SetupButton");
  runner().Click("Canvas/LosePanel/ReturnButton");
  EXPECT_EQ(scene().Index(), 1);
  EXPECT_EQ(Store(), (Saved{0, 0, BankBefore + 200, false}));
}

// The attribute label hides while the fighter walks out and hits, and the settings can be opened
// then: the fighter is still standing, and the restart keeps the world.
TEST_F(Resumed, RestartDuringTheFightersAttackKeepsTheWorld) {
  PressMove(4);
  ASSERT_TRUE(runner().RunUntil([this] { return player()->animating && !player()->playerAttribute->ActiveSelf(); }, 5));
  runner().Click("SetupButton");
  runner().Click("ReStartButton");
  EXPECT_EQ(Store(), (Saved{World, 0, BankBefore + 200, false}));
  RunUntilFight(World);
}

// --- The defeat ---

TEST_F(Resumed, ADefeatOpensTheLosePanelWithTheReviveAndEndsTheRun) {
  ASSERT_NO_FATAL_FAILURE(Defeat());
  EXPECT_TRUE(Shown("LosePanel"));
  EXPECT_TRUE(Shown("LoseText"));
  EXPECT_TRUE(Shown("ReviveButton"));
  EXPECT_FALSE(Shown("ReStartButton"));
  EXPECT_FALSE(Shown("HideUIButton"));
  EXPECT_FALSE(Shown("SetupButton"));
  EXPECT_EQ(options()->nowWorld, World);
  EXPECT_EQ(Store(), (Saved{0, 0, BankBefore + 200, false}));
  EXPECT_EQ(store().GetInt(KeepFileMgr::EnemyAttackName), 0);
}

TEST_F(Resumed, ReturnAfterADefeatChangesNothingMore) {
  ASSERT_NO_FATAL_FAILURE(Defeat());
  const Saved after = Store();
  runner().Click("Canvas/LosePanel/ReturnButton");
  EXPECT_EQ(scene().Index(), 1);
  EXPECT_EQ(Store(), after);
}

// The revive brings the fighter back on half the enemy's attack and the run back into the store;
// the world money that the defeat banked goes back into the run, so that the win banks it once.
TEST_F(Resumed, TheReviveGoesOnWithTheRunAndTheWinBanksTheWorldMoneyOnce) {
  ASSERT_NO_FATAL_FAILURE(Defeat());
  const int attack = enemy()->enemyStatusBar->attack;
  const int hp = enemy()->enemyStatusBar->blood->currentHp;
  ASSERT_NO_FATAL_FAILURE(WatchRevive());
  EXPECT_TRUE(player()->isRevive);
  EXPECT_EQ(player()->Attribute(), attack / 2);
  EXPECT_TRUE(player()->fighter->ActiveSelf());
  EXPECT_TRUE(player()->playerAttribute->ActiveSelf());
  EXPECT_TRUE(Shown("SetupButton"));
  EXPECT_EQ(options()->nowWorld, 0);
  EXPECT_EQ(Store(), (Saved{World, 200, BankBefore, false}));
  EXPECT_EQ(agent()->FinishAD.Count(), 0u) << "the payout used the registration up";
  EXPECT_EQ(levelMgr()->NowLevel(), 3);
  EXPECT_EQ(enemy()->enemyStatusBar->blood->currentHp, hp) << "the same enemy";
  EXPECT_TRUE(MoveButtonShown());
  PressMove(4);
  EXPECT_TRUE(RunTurn()) << "the fight goes on";

  for (int level = 3; level < 10; ++level) ASSERT_NO_FATAL_FAILURE(Kill()) << level;
  ASSERT_TRUE(Shown("WinPanel"));
  EXPECT_EQ(Store(), (Saved{0, 0, BankBefore + 1000, false})) << "not 1200: the 200 of the defeat is not banked again";
}

TEST_F(Resumed, ASecondDefeatOffersTheRestartAndTheRestartRestoresTheWorld) {
  ASSERT_NO_FATAL_FAILURE(Defeat());
  ASSERT_NO_FATAL_FAILURE(WatchRevive());
  ASSERT_NO_FATAL_FAILURE(Defeat());
  EXPECT_TRUE(Shown("ReStartButton"));
  EXPECT_FALSE(Shown("ReviveButton"));
  EXPECT_EQ(Store(), (Saved{0, 0, BankBefore + 200, false}));
  runner().Click("ReStartButton");
  EXPECT_EQ(scene().Index(), 2);
  EXPECT_EQ(Store(), (Saved{World, 0, BankBefore + 200, false}));
  EXPECT_TRUE(KeepFileMgr::Of(game()).GetSlotValueGrade().empty());
  RunUntilFight(World);
}

// On the keyboard: V asks for the revive's video, R restarts after the second defeat.
TEST_F(Resumed, KeysReviveAndRestart) {
  ASSERT_NO_FATAL_FAILURE(Defeat());
  runner().PressKey(Engine::Key::R);  // no restart on a first defeat: nothing happens
  EXPECT_TRUE(Shown("LosePanel"));
  runner().PressKey(Engine::Key::V);
  ASSERT_TRUE(runner().RunUntil([this] { return !Shown("LosePanel"); }, 5)) << "the revive did not pay";
  EXPECT_TRUE(player()->isRevive);
  ASSERT_NO_FATAL_FAILURE(Defeat());
  runner().PressKey(Engine::Key::V);  // hidden now
  EXPECT_EQ(ads()->loadCalls, 1);
  runner().PressKey(Engine::Key::R);
  EXPECT_EQ(scene().Index(), 2);
  EXPECT_EQ(Store(), (Saved{World, 0, BankBefore + 200, false}));
}

// Another change of the attribute after the defeat (a later hit, a board event) is not a second
// defeat: the remembered world stays, and the revive still restores it.
TEST_F(Resumed, ADefeatIsRecordedOnce) {
  LogCapture log;
  ASSERT_NO_FATAL_FAILURE(Defeat());
  const Saved after = Store();
  player()->BeAttack(-6);
  player()->ChangeAttribute(-2);
  EXPECT_EQ(options()->nowWorld, World);
  EXPECT_EQ(Store(), after);
  ASSERT_NO_FATAL_FAILURE(WatchRevive());
  EXPECT_EQ(Store().world, World);
  EXPECT_GE(player()->Attribute(), 1);
}

// A video that pays nothing leaves the lose panel open and the revive registered once, however
// often the button is pressed; the payout that finally comes revives once.
class ReviveVideo : public Outcome {
 protected:
  ReviveVideo() : Outcome(3, World, Auto::CloseWithoutReward) {}
};

// With no video to be had (every load fails), the revive button says so over itself, and the
// defeat stands.
TEST_F(ReviveVideo, WithNoVideoToBeHadTheReviveButtonSaysSo) {
  ASSERT_NO_FATAL_FAILURE(Defeat());
  ads()->autoScript = Auto::LoadError;
  runner().Click("ReviveButton");
  Engine::SceneObject* button = Find("ReviveButton");
  ASSERT_TRUE(runner().RunUntil(
      [&] { return button->Find("VideoUnavailable") && button->Find("VideoUnavailable")->ActiveInHierarchy(); }, 5));
  EXPECT_EQ(button->Find("VideoUnavailable/Text")->GetComponent<Engine::TextLabel>()->text, "视频暂时不可用");
  EXPECT_TRUE(Shown("LosePanel"));
  EXPECT_EQ(Store().world, 0);
}

TEST_F(ReviveVideo, OnePayoutRevivesOnceHoweverOftenTheButtonWasPressed) {
  ASSERT_NO_FATAL_FAILURE(Defeat());
  for (int press = 0; press < 3; ++press) {
    runner().Click("ReviveButton");
    runner().Click("ReviveButton");  // while the first request is under way: ignored
    ASSERT_TRUE(runner().RunUntil([this] { return !Script::Ads::ADMgr::Of(game())->Ading(); }, 5));
  }
  EXPECT_EQ(ads()->showCalls, 3);
  EXPECT_TRUE(Shown("LosePanel"));
  EXPECT_TRUE(Shown("ReviveButton"));
  EXPECT_EQ(agent()->FinishAD.Count(), 1u);
  EXPECT_EQ(Store().world, 0);

  ads()->autoScript = Auto::Reward;
  ASSERT_NO_FATAL_FAILURE(WatchRevive());
  EXPECT_EQ(Store().world, World);
  EXPECT_EQ(agent()->FinishAD.Count(), 0u);

  // A later payout for somebody else finds no revive waiting.
  int other = 0;
  Script::Ads::ADMgr::Of(game())->ADRewardEffect([&other] { ++other; });
  Script::Ads::ADMgr::Of(game())->LoadAD();
  ASSERT_TRUE(runner().RunUntil([&other] { return other == 1; }, 5));
  EXPECT_EQ(Store().world, World);
  EXPECT_TRUE(player()->isRevive);
}

// Left for the world select with the revive still registered, the panel takes its registration
// along: a payout on the next screen revives nothing and writes nothing.
TEST_F(ReviveVideo, TheRegistrationGoesWithTheFightScene) {
  ASSERT_NO_FATAL_FAILURE(Defeat());
  runner().Click("ReviveButton");
  ASSERT_TRUE(runner().RunUntil([this] { return !Script::Ads::ADMgr::Of(game())->Ading(); }, 5));
  ASSERT_EQ(agent()->FinishAD.Count(), 1u);
  const Saved after = Store();
  runner().Click("Canvas/LosePanel/ReturnButton");
  ASSERT_EQ(scene().Index(), 1);
  EXPECT_EQ(agent()->FinishAD.Count(), 0u);
  ads()->autoScript = Auto::Reward;
  Script::Ads::ADMgr::Of(game())->LoadAD();
  runner().RunFor(1);
  EXPECT_EQ(Store(), after);
}

// A payout that arrives after the player has left, in the frame of the return, revives nothing.
TEST_F(ReviveVideo, APayoutInTheFrameOfTheReturnRevivesNothing) {
  ASSERT_NO_FATAL_FAILURE(Defeat());
  ads()->autoScript = Auto::Off;
  runner().Click("ReviveButton");
  ASSERT_TRUE(runner().RunUntil([this] { return ads()->Loading() != nullptr; }, 2));
  ASSERT_TRUE(ads()->FinishLoad());
  runner().Step();  // loaded: the game asks to show it
  ASSERT_TRUE(ads()->Shown());
  ASSERT_TRUE(ads()->RewardVerified(true));  // delivered at the next frame's input step
  Find("Canvas/LosePanel/ReturnButton")->GetComponent<Engine::Button>()->Click();
  const Saved after = Store();
  runner().Step();
  EXPECT_EQ(scene().Index(), 1);
  EXPECT_EQ(Store(), after);
}

// Half of an attack of 1 is 0: the revive leaves at least 1, so a hit that Defense blocks
// entirely does not defeat the fighter again.
class WeakEnemy : public Outcome {
 protected:
  void BeforeLoad() override {
    Outcome::BeforeLoad();
    SavedRun{.world = World, .level = 3, .attribute = 5, .enemyAttack = 1}.Write(game());
  }
};

TEST_F(WeakEnemy, TheRevivedFighterStandsOnAtLeastOne) {
  ASSERT_EQ(enemy()->enemyStatusBar->attack, 1);
  ASSERT_NO_FATAL_FAILURE(Defeat());
  ASSERT_NO_FATAL_FAILURE(WatchRevive());
  EXPECT_EQ(player()->Attribute(), 1);
  buffBar()->AddBuff(static_cast<int>(Script::Buff::BuffType::Defense));
  enemyBar()->AddEnemyAttackTime(1 - EnemyCount());
  PressMove(4);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(player()->Attribute(), 1);
  EXPECT_FALSE(Shown("LosePanel"));
  EXPECT_EQ(Store().world, World);
}

// --- The win ---

class LastLevel : public Outcome {
 protected:
  LastLevel() : Outcome(9) {}
};

TEST_F(LastLevel, TheWinPanelOffersTheNextWorldWhichStartsAfresh) {
  ASSERT_NO_FATAL_FAILURE(Kill());
  ASSERT_TRUE(Shown("WinPanel"));
  EXPECT_TRUE(Shown("NextWorldButton"));
  EXPECT_FALSE(Shown("SetupButton"));
  EXPECT_EQ(Find("Canvas/WinPanel/FightWorldMoneyText")->GetComponent<Engine::TextLabel>()->text, "1K");
  EXPECT_EQ(options()->next, World + 1);
  EXPECT_EQ(Store(), (Saved{0, 0, BankBefore + 1000, false}));
  runner().Click("NextWorldButton");
  EXPECT_EQ(scene().Index(), 2);
  EXPECT_EQ(Store(), (Saved{World + 1, 0, BankBefore + 1000, false}));
  EXPECT_TRUE(KeepFileMgr::Of(game()).GetSlotValueGrade().empty());
  RunUntilFight(World + 1);
}

TEST_F(LastLevel, NIsTheNextWorld) {
  ASSERT_NO_FATAL_FAILURE(Kill());
  ASSERT_TRUE(Shown("WinPanel"));
  runner().PressKey(Engine::Key::Space);  // the move button lies under the panel
  EXPECT_EQ(scene().Index(), 3);
  runner().PressKey(Engine::Key::N);
  EXPECT_EQ(scene().Index(), 2);
  EXPECT_EQ(Store(), (Saved{World + 1, 0, BankBefore + 1000, false}));
}

TEST_F(LastLevel, ReturnFromTheWinPanelBanksNothingMore) {
  ASSERT_NO_FATAL_FAILURE(Kill());
  ASSERT_TRUE(Shown("WinPanel"));
  runner().Click("Canvas/WinPanel/ReturnButton");
  EXPECT_EQ(scene().Index(), 1);
  EXPECT_EQ(Store(), (Saved{0, 0, BankBefore + 1000, false}));
}

// World 8, the last: no next world to offer.
class LastWorld : public Outcome {
 protected:
  LastWorld() : Outcome(0, 8) {}
  void BeforeLoad() override {
    Outcome::BeforeLoad();
    KeepFileMgr::Of(game()).SetNowMaxWorld(8);
  }
};

TEST_F(LastWorld, TheWinPanelHasNoNextWorld) {
  ASSERT_NO_FATAL_FAILURE(Kill());
  ASSERT_TRUE(Shown("WinPanel"));
  EXPECT_FALSE(Shown("NextWorldButton"));
  EXPECT_EQ(options()->next, 0);
}

// --- A button pressed twice ---

// Two presses reach a button in the frame before the scene goes (a double tap, two fingers): the
// second is ignored, so nothing is written from the run that has ended.
struct DoublePress {
  const char* name;
  const char* button;
  void (*reach)(Outcome&);  // brings up the button's panel
  int scene;
  int world;  // stored afterwards
};

class PressedTwice : public Outcome, public testing::WithParamInterface<DoublePress> {
 protected:
  PressedTwice() : Outcome(9) {}

 public:
  void OpenSettings() { runner().Click("SetupButton"); }
  void Lose() { Defeat(); }
  void LoseAfterRevive() {
    Defeat();
    WatchRevive();
    Defeat();
  }
  void Win() { Kill(); }
};

TEST_P(PressedTwice, TheSecondPressIsIgnored) {
  GetParam().reach(*this);
  ASSERT_FALSE(HasFatalFailure());
  Engine::SceneObject* object = Find(GetParam().button);
  ASSERT_NE(object, nullptr);
  ASSERT_TRUE(object->ActiveInHierarchy());
  auto* button = object->GetComponent<Engine::Button>();
  button->Click();
  const Saved first = Store();
  button->Click();
  EXPECT_EQ(Store(), first);
  runner().Step();
  EXPECT_EQ(scene().Index(), GetParam().scene);
  EXPECT_EQ(Store().world, GetParam().world);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PressedTwice,
    testing::Values(DoublePress{"NextWorld", "NextWorldButton", [](Outcome& t) { static_cast<PressedTwice&>(t).Win(); },
                                2, 3},
                    DoublePress{"WinReturn", "Canvas/WinPanel/ReturnButton",
                                [](Outcome& t) { static_cast<PressedTwice&>(t).Win(); }, 1, 0},
                    DoublePress{"SettingsRestart", "ReStartButton",
                                [](Outcome& t) { static_cast<PressedTwice&>(t).OpenSettings(); }, 2, World},
                    DoublePress{"SettingsReturn", "Canvas/LosePanel/ReturnButton",
                                [](Outcome& t) { static_cast<PressedTwice&>(t).OpenSettings(); }, 1, 0},
                    DoublePress{"LoseRestart", "ReStartButton",
                                [](Outcome& t) { static_cast<PressedTwice&>(t).LoseAfterRevive(); }, 2, World},
                    DoublePress{"LoseReturn", "Canvas/LosePanel/ReturnButton",
                                [](Outcome& t) { static_cast<PressedTwice&>(t).Lose(); }, 1, 0}),
    [](const testing::TestParamInfo<DoublePress>& info) { return std::string(info.param.name); });

// Restart and next world empty the run record before the loading screen: a game closed there
// resumes nothing of the abandoned run, and so does not bank its world money a second time.
TEST_F(Resumed, AGameClosedOnTheLoadingScreenAfterARestartStartsTheWorldAfresh) {
  runner().Click("SetupButton");
  runner().Click("ReStartButton");
  ASSERT_EQ(scene().Index(), 2);
  // The next start: the world select finds a world stored and resumes at once.
  KeepFileMgr::Of(game()).IsReadFile = true;
  game().LoadScene(Script::FightScene);
  ASSERT_TRUE(runner().RunUntil([this] { return scene().Index() == 3 && MoveButtonShown(); }, 2));
  EXPECT_EQ(levelMgr()->NowLevel(), 0);
  EXPECT_EQ(store().GetInt(KeepFileMgr::NowSelectWorldName), World);
  EXPECT_EQ(store().GetInt(KeepFileMgr::WorldMoneyName), BankBefore + 200);
  Kill();
  EXPECT_EQ(store().GetInt(KeepFileMgr::FightWorldMoneyName), 0) << "1 of 10: nothing yet";
}

// --- The sounds of the outcomes, in a window ---

// As in a window: a backend that draws has set its preparer before the scene is built.
class DrawnLastLevel : public Outcome {
 protected:
  DrawnLastLevel() : Outcome(9) {}
  void BeforeLoad() override {
    Outcome::BeforeLoad();
    game().SetDrawPreparer([](const Engine::DrawCommand&) {});
  }
  size_t Played(const char* sound) { return media().CountOf(sound); }
};

TEST_F(DrawnLastLevel, TheSettingsAreSilentADefeatAndAWinEachSoundOnce) {
  runner().Click("SetupButton");
  runner().Step(3);
  EXPECT_EQ(Played("Audio/lose.wav"), 0u) << "the shared panel opened as the settings";
  runner().Click("HideUIButton");

  ASSERT_NO_FATAL_FAILURE(Defeat());
  runner().Step(3);
  EXPECT_EQ(Played("Audio/lose.wav"), 1u);
  ASSERT_NO_FATAL_FAILURE(WatchRevive());

  ASSERT_NO_FATAL_FAILURE(Kill());
  ASSERT_TRUE(Shown("WinPanel"));
  runner().Step(3);
  EXPECT_EQ(Played("Audio/win.wav"), 1u);
  EXPECT_EQ(Played("Audio/kill.wav"), 1u);
  EXPECT_EQ(Played("Audio/lose.wav"), 1u);
}

// A board event's words left on the strip under the board go with the defeat, stay gone after
// the revive, and go with the win.
TEST_F(LastLevel, ABoardEventsWordsGoWhenTheFightEnds) {
  auto* eventUI = scene().FindComponent<Script::MoveTable::GameEventUI>();
  ASSERT_NE(eventUI, nullptr);
  eventUI->ShowUI("事件");
  ASSERT_NO_FATAL_FAILURE(Defeat());
  EXPECT_FALSE(eventUI->Object().ActiveSelf()) << "under the defeat panel";
  eventUI->ShowUI("事件");
  ASSERT_NO_FATAL_FAILURE(WatchRevive());
  EXPECT_FALSE(eventUI->Object().ActiveSelf()) << "after the revive";
  eventUI->ShowUI("事件");
  ASSERT_NO_FATAL_FAILURE(Kill());
  ASSERT_TRUE(Shown("WinPanel"));
  EXPECT_FALSE(eventUI->Object().ActiveSelf()) << "under the win panel";
}

TEST_F(Resumed, NothingSoundsWhileNothingDraws) {
  ASSERT_NO_FATAL_FAILURE(Defeat());
  runner().Step(3);
  EXPECT_EQ(media().CountOf("Audio/lose.wav"), 0u);
}

}  // namespace
