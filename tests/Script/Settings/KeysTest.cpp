// The keyboard as a player uses it: each key taps the button it stands for, so it does what that
// tap does, and nothing where the tap would reach nothing (a hidden button, one under a panel).
#include <gtest/gtest.h>

#include <string>

#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Settings/KeyControls.h"
#include "Assets/Script/Settings/QuitQuestion.h"
#include "Assets/Script/Settings/SettingsUI.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/Fight/Prop/PropFixture.h"
#include "tests/Script/Select/SelectFixture.h"

namespace {

using Engine::Key;

// False both for a hidden object and for a path that finds nothing, so a mistyped path would pass
// every check that something is not shown.
bool ShownIn(Engine::HeadlessRunner& runner, const char* path) {
  Engine::SceneObject* o = runner.Find(path);
  return o && o->ActiveInHierarchy();
}

// Press returns before the turn it starts has run: a test checks the immediate effect first, then
// calls RunTurn to carry the move to its end.
class FightKeys : public PropFight {
 protected:
  bool Shown(const char* path) { return ShownIn(runner(), path); }
  void Press(Key key) { runner().PressKey(key); }
};

// Both keys are tried in one fight, so the start position is read anew on each pass: Space goes
// from 0 to 1, Enter from 1 to 2.
TEST_F(FightKeys, SpaceAndEnterAreTheMoveButton) {
  for (Key key : {Key::Space, Key::Enter}) {
    int from = rucksack()->NowPosition();
    // Queued before the press, because the press itself begins the move that uses the draw.
    game().Rand().PushInt(1);  // the board's draw
    Press(key);
    EXPECT_FALSE(MoveButtonShown()) << "the move began";
    ASSERT_TRUE(RunTurn());
    EXPECT_EQ(rucksack()->NowPosition(), from + 1);
  }
}

// Covers both ways a tap can miss: the button is hidden during a move, then shown but covered by a
// panel. Only one draw is queued for the two presses, since one move is expected.
TEST_F(FightKeys, AKeyReachesNothingTheTapWouldNotReach) {
  LogCapture log;
  game().Rand().PushInt(1);
  Press(Key::Space);
  Press(Key::Space);  // the move button is hidden while the marker walks
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(rucksack()->NowPosition(), 1) << "one move only";
  EXPECT_EQ(log.Count("refused"), 0u) << "the second press never reached the rules";

  runner().Click("SetupButton");
  Press(Key::Enter);  // the settings panel lies over the move button
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_EQ(rucksack()->NowPosition(), 1);
}

TEST_F(FightKeys, OneToSixAreThePropSlots) {
  // Put counts slots from 0 and the keys from 1, so these dice answer to Digit3 and Digit6. The
  // last argument is the distance the dice will go.
  Put(2, "ConcreteDice", {3});
  Put(5, "ConcreteDice", {1});
  Press(Key::Digit1);  // an empty slot
  EXPECT_TRUE(MoveButtonShown());
  // Held has one entry per slot, 1 where a prop lies; the key for an empty slot used up neither
  // dice.
  EXPECT_EQ(Held(), (std::vector<int>{0, 0, 1, 0, 0, 1}));

  Press(Key::Digit6);
  EXPECT_FALSE(MoveButtonShown());
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(rucksack()->NowPosition(), 1) << "the dice of slot 6 went 1";
  EXPECT_EQ(Held(), (std::vector<int>{0, 0, 1, 0, 0, 0}));
  // Starts where the first dice ended, so the marker goes from 1 by 3 to 4.
  Press(Key::Digit3);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(rucksack()->NowPosition(), 4) << "the dice of slot 3 went 3";
  EXPECT_EQ(Held(), (std::vector<int>(6, 0)));
}

// Three layers are stacked, the shared panel, the settings and the quit question, and each press
// takes off just the top one. LoseText tells the two states of the shared panel apart.
TEST_F(FightKeys, EscapeOpensTheSettingsAndClosesWhatIsOnTop) {
  Press(Key::Escape);
  EXPECT_TRUE(Shown("Canvas/LosePanel/HideUIButton")) << "the settings state of the shared panel";
  EXPECT_FALSE(Shown("Canvas/LosePanel/LoseText"));

  runner().Click("Canvas/LosePanel/SettingsButton");
  runner().Click("Canvas/SettingsPanel/QuitGameButton");
  EXPECT_TRUE(Shown("Canvas/QuitQuestion"));
  Press(Key::Escape);
  EXPECT_FALSE(Shown("Canvas/QuitQuestion"));
  EXPECT_TRUE(Shown("Canvas/SettingsPanel"));
  Press(Key::Escape);
  EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
  EXPECT_TRUE(Shown("Canvas/LosePanel"));
  Press(Key::Escape);
  EXPECT_FALSE(Shown("Canvas/LosePanel"));
  EXPECT_TRUE(MoveButtonShown());
  EXPECT_FALSE(game().Quitting());
}

TEST_F(FightKeys, EscapeLeavesTheDefeatOpen) {
  scene().FindComponent<Script::OptionsUIMgr>()->OpenLose();
  Press(Key::Escape);
  EXPECT_TRUE(Shown("Canvas/LosePanel/LoseText")) << "a defeat has no close: it is answered by its buttons";
  EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
}

class SelectKeys : public SelectFixture {
 protected:
  void Press(Key key) { t.runner.PressKey(key); }
};

TEST_F(SelectKeys, EnterEntersTheWorldOnDisplay) {
  Open();
  Press(Key::Enter);
  t.runner.Step();
  EXPECT_EQ(Script::KeepFileMgr::Of(t.game).GetWorldID(), 1);
  EXPECT_EQ(scene().Index(), 2) << "the loading screen";
}

// The arrows put a ring on the entries of the panel on top, in turn, and Enter presses the one in
// it; a panel opening over them moves the ring to its own entries.
TEST_F(SelectKeys, TheArrowsMoveARingThatEnterPresses) {
  Open();
  auto* keys = scene().FindComponent<Script::Settings::KeyControls>();
  auto ring = [&] { return Find("FocusRing/Ring"); };
  EXPECT_FALSE(ring()->ActiveSelf()) << "no ring before an arrow";
  Press(Key::Down);
  ASSERT_NE(keys->Focused(), nullptr);
  EXPECT_EQ(keys->Focused()->name, "EnterButton");
  EXPECT_TRUE(ring()->ActiveSelf());
  Press(Key::Down);
  EXPECT_EQ(keys->Focused()->name, "EquipmentButton");
  Press(Key::Up);
  Press(Key::Up);  // round to the last entry: the gear (the paging arrows are hidden on world 1)
  EXPECT_EQ(keys->Focused()->name, "SettingsButton");
  Press(Key::Down);
  Press(Key::Down);
  Press(Key::Enter);
  t.runner.Step();
  ASSERT_TRUE(Shown("EquipmentBar")) << "Enter pressed the equipment button";
  EXPECT_EQ(keys->Focused(), nullptr) << "its panel is covered: the ring starts afresh";
  EXPECT_FALSE(ring()->ActiveSelf());
  Press(Key::Down);
  ASSERT_NE(keys->Focused(), nullptr);
  EXPECT_EQ(keys->Focused()->name, "CloseButton");
  Press(Key::Enter);
  EXPECT_FALSE(Shown("EquipmentBar"));

  // Back to the pointer: the ring goes.
  Press(Key::Down);
  ASSERT_TRUE(ring()->ActiveSelf());
  t.runner.Press("Canvas/Panel/EquipmentButton");  // held, not yet let go
  t.runner.Step();
  EXPECT_FALSE(ring()->ActiveSelf());
  EXPECT_EQ(keys->Focused(), nullptr);
}

// Here Escape opens SettingsPanel directly, while in a fight it opens the shared panel first. With
// the equipment screen open, one press closes that screen and does not also open the settings.
TEST_F(SelectKeys, EscapeOpensTheSettingsClosesTheTopmostPanelAndNeverQuits) {
  Open();
  Press(Key::Escape);
  EXPECT_TRUE(Shown("Canvas/SettingsPanel"));
  Press(Key::Escape);
  EXPECT_FALSE(Shown("Canvas/SettingsPanel"));

  OpenEquipment();
  Press(Key::Escape);
  EXPECT_FALSE(Shown("EquipmentBar")) << "the equipment screen closes";
  EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
  Press(Key::Space);  // the way in once the screen is closed
  t.runner.Step();
  EXPECT_EQ(scene().Index(), 2);
  EXPECT_FALSE(t.game.Quitting());
}

// The window's close button and the settings button lead to the same question, and both ways of
// saying no leave the game running.
TEST_F(SelectKeys, QuittingIsAskedFirst) {
  Open();
  t.game.AskToQuit();  // the window's close button
  t.runner.Step();
  EXPECT_TRUE(Shown("Canvas/QuitQuestion"));
  t.runner.Click("Canvas/QuitQuestion/CancelButton");
  EXPECT_FALSE(Shown("Canvas/QuitQuestion"));
  EXPECT_FALSE(t.game.Quitting());

  t.runner.Click("Canvas/SettingsButton");
  t.runner.Click("Canvas/SettingsPanel/QuitGameButton");
  EXPECT_TRUE(Shown("Canvas/QuitQuestion"));
  t.runner.ClickAt({20, 20});  // beside the question: no
  EXPECT_FALSE(Shown("Canvas/QuitQuestion"));
  EXPECT_FALSE(t.game.Quitting());

  // Clicked without reopening the settings: the tap beside the question closed the question alone
  // and left the panel under it open.
  t.runner.Click("Canvas/SettingsPanel/QuitGameButton");
  t.runner.Click("Canvas/QuitQuestion/QuitButton");
  EXPECT_TRUE(t.game.Quitting());
}

// No frame is stepped between the two calls, so the second one quits even if the question has not
// yet been through a frame.
TEST_F(SelectKeys, ASecondCloseWhileTheQuestionIsOpenQuits) {
  Open();
  t.game.AskToQuit();
  EXPECT_FALSE(t.game.Quitting());
  t.game.AskToQuit();
  EXPECT_TRUE(t.game.Quitting());
}

}  // namespace
