// The equipment upgrade screen: one row per record in id order at its saved level, the price in
// black or light red against the bank, the explanation with the value written in, "Max" at the
// top; paid levels come out of the bank, free ones from a rewarded video, and each is saved at
// once. Fixture records: a = {0.1, 0.2, 0.3} at prices {100, 200}; b = {0.1, 0.125, 0.15, 0.2}.
#include <gtest/gtest.h>

#include "Assets/Script/Ads/ADMgr.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Select/Equipment/LevelUpFlash.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/Select/SelectFixture.h"

namespace {

using Script::KeepFileMgr;
using Script::Select::EquipmentItem;

class EquipmentScreen : public SelectFixture {
 protected:
  EquipmentScreen() : SelectFixture(SelectTestData("Equipment")) {}

  struct Seen {
    std::string level, price, explain;
    bool red = false, buttons = false;
  };
  Seen Look(size_t row) {
    EquipmentItem* item = Row(row);
    Seen s;
    s.level = item->nowLevelText->text;
    s.price = item->moneyText->text;
    s.explain = item->explainText->text;
    s.red = item->moneyText->color == EquipmentItem::TooDearColor;
    s.buttons = item->moneyButton->Object().ActiveInHierarchy() && item->adButton->Object().ActiveInHierarchy();
    return s;
  }
  int SavedLevel(int position) {
    return KeepFileMgr::Of(t.game).GetEquipmentGrade(position + 1)[static_cast<size_t>(position)];
  }
};

TEST_F(EquipmentScreen, PaidThenFreeUpToMax) {
  KeepFileMgr::Of(t.game).SetWorldMoney(150);
  Open();
  ASSERT_NE(OpenEquipment(), nullptr);
  ASSERT_EQ(scene().FindComponent<Script::Select::EquipmentUpgradeBar>()->Items().size(), 2u);
  Seen s = Look(0);
  EXPECT_EQ(s.level, "0");
  EXPECT_EQ(s.price, "100");
  EXPECT_FALSE(s.red);
  EXPECT_EQ(s.explain, "攻击时额外造成攻击力10%的伤害");
  EXPECT_TRUE(s.buttons);

  TapMoney(0);
  s = Look(0);
  EXPECT_EQ(s.level, "1");
  EXPECT_EQ(s.price, "200");
  EXPECT_TRUE(s.red);  // 50 left
  EXPECT_EQ(s.explain, "攻击时额外造成攻击力20%的伤害");
  EXPECT_EQ(Text("WorldMoneyText"), "50");
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 50);
  EXPECT_EQ(SavedLevel(0), 1);
  // The other row was recoloured against what is left: 10 is still affordable.
  EXPECT_FALSE(Look(1).red);

  TapVideo(0);
  s = Look(0);
  EXPECT_EQ(s.level, "Max");
  EXPECT_FALSE(s.buttons);
  // At the top the row shows the value in effect (the fight applies entry level - 1), not 30.
  EXPECT_EQ(s.explain, "攻击时额外造成攻击力20%的伤害");
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 50) << "a free level costs nothing";
  EXPECT_EQ(SavedLevel(0), 2);
}

// A held equipment picture names its equipment and tells the value in effect and the next level's; at the top
// the value in effect. The row's own labels stay as they are.
TEST_F(EquipmentScreen, AHeldRowTellsItsNameTheValueNowAndTheNext) {
  KeepFileMgr::SetWorldMoney(150);
  Open();
  ASSERT_NE(OpenEquipment(), nullptr);
  auto held = [this](size_t row) {
    Engine::SceneObject& o = Row(row)->equipmentImage->Object();
    const Engine::Vec2 at = t.game.WindowRectOf(o).Center();
    t.game.QueuePointer(Engine::PointerPhase::Pressed, at);
    t.runner.RunFor(0.6);
    Engine::SceneObject* tip = Find("ExactTip");
    std::string said =
        tip && tip->ActiveInHierarchy() ? tip->Find("Text")->GetComponent<Engine::TextLabel>()->text : "<no tip>";
    t.game.QueuePointer(Engine::PointerPhase::Released, at);
    t.runner.Step();
    return said;
  };
  const std::string first = held(0);
  EXPECT_EQ(first.substr(0, first.find('\n')), "装备") << "the fixture's records have no name of their own";
  EXPECT_EQ(held(0).substr(held(0).find('\n')), "\n现在 0% → 下一级 10%");
  TapMoney(0);
  EXPECT_EQ(held(0).substr(held(0).find('\n')), "\n现在 10% → 下一级 20%");
  EXPECT_EQ(Look(0).explain, "攻击时额外造成攻击力20%的伤害") << "the row's own text is unchanged";
  TapVideo(0);
  EXPECT_EQ(held(0).substr(held(0).find('\n')), "\n现在 20%（满级）");
  EXPECT_FALSE(Shown("ExactTip")) << "gone with the release";
}

// In a window a level bought sounds and lights its row for a moment; a refused one does neither.
TEST_F(EquipmentScreen, ALevelBoughtSoundsAndLightsItsRow) {
  t.game.SetDrawPreparer([](const Engine::DrawCommand&) {});
  KeepFileMgr::Of(t.game).SetWorldMoney(150);
  Open();
  ASSERT_NE(OpenEquipment(), nullptr);
  TapMoney(0);
  t.runner.Step();
  EXPECT_EQ(t.media.CountOf("Audio/buy.wav"), 1u);
  EXPECT_NE(Row(0)->Object().Find(Script::Select::LevelUpFlash::FlashName), nullptr);
  EXPECT_GE(t.media.CountOf("Audio/click.wav"), 1u) << "the press itself";
  TapMoney(0);  // 50 left of 200
  t.runner.Step();
  EXPECT_EQ(t.media.CountOf("Audio/buy.wav"), 1u);
  t.runner.RunFor(1);
  EXPECT_EQ(Row(0)->Object().Find(Script::Select::LevelUpFlash::FlashName), nullptr) << "the light goes";
}

// On the keyboard: E opens the screen, a row's number pays for its level and the key above the
// number (Q for row 1, W for row 2) gets one for a video; Escape closes it.
TEST_F(EquipmentScreen, KeysOpenTheScreenPayForALevelGetOneForAVideoAndClose) {
  KeepFileMgr::Of(t.game).SetWorldMoney(150);
  Open();
  t.runner.PressKey(Engine::Key::Digit1);  // the screen is closed: its rows are not reached
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 150);
  t.runner.PressKey(Engine::Key::E);
  t.runner.Step();
  ASSERT_TRUE(Find("EquipmentBar")->ActiveSelf());
  t.runner.PressKey(Engine::Key::Digit1);
  EXPECT_EQ(Look(0).level, "1");
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 50);
  t.runner.PressKey(Engine::Key::W);
  t.runner.Step(4);  // the video loads, shows and pays
  EXPECT_EQ(Look(1).level, "1");
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 50);
  EXPECT_EQ(SavedLevel(1), 1);
  t.runner.PressKey(Engine::Key::Escape);
  EXPECT_FALSE(Find("EquipmentBar")->ActiveSelf());
}

TEST_F(EquipmentScreen, NotEnoughMoneyChangesNothing) {
  KeepFileMgr::Of(t.game).SetWorldMoney(99);
  Open();
  OpenEquipment();
  EXPECT_TRUE(Look(0).red);
  TapMoney(0);
  Seen s = Look(0);
  EXPECT_EQ(s.level, "0");
  EXPECT_EQ(s.price, "100");
  EXPECT_TRUE(s.red);
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 99);
  EXPECT_EQ(Text("WorldMoneyText"), "99");
  EXPECT_EQ(SavedLevel(0), 0);
}

TEST_F(EquipmentScreen, AFractionalValueIsWrittenWholeAndReplacedWhole) {
  KeepFileMgr::Of(t.game).SetWorldMoney(100);
  KeepFileMgr::Of(t.game).SetEquipmentGrade(1, 1);
  Open();
  OpenEquipment();
  EXPECT_EQ(Look(1).explain, "每次移动获得攻击力12.5%的金币");
  TapMoney(1);
  // From the record's text, not from "12.5": one number, not "15.15".
  EXPECT_EQ(Look(1).explain, "每次移动获得攻击力15%的金币");
}

TEST_F(EquipmentScreen, ABankTheLabelDoesNotShowYetStillPays) {
  KeepFileMgr::Of(t.game).SetWorldMoney(150);
  Open();
  Find("WorldMoneyText")->GetComponent<Engine::TextLabel>()->text = "";
  OpenEquipment();
  EXPECT_FALSE(Look(0).red);
  TapMoney(0);
  EXPECT_EQ(Look(0).level, "1");
  EXPECT_EQ(KeepFileMgr::Of(t.game).GetWorldMoney(), 50);
}

TEST_F(EquipmentScreen, SavedLevelsOutsideTheRecordAreShownAsTheNearestLevel) {
  KeepFileMgr::Of(t.game).SetWorldMoney(1000);
  KeepFileMgr::Of(t.game).SetEquipmentGrade(9, 0);   // beyond {0.1, 0.2, 0.3}
  KeepFileMgr::Of(t.game).SetEquipmentGrade(-4, 1);  // below 0
  LogCapture log;
  Open();
  OpenEquipment();
  Seen top = Look(0);
  EXPECT_EQ(top.level, "Max");
  EXPECT_FALSE(top.buttons);
  EXPECT_EQ(top.explain, "攻击时额外造成攻击力20%的伤害");
  Seen bottom = Look(1);
  EXPECT_EQ(bottom.level, "0");
  EXPECT_EQ(bottom.price, "10");
  TapMoney(1);
  EXPECT_EQ(SavedLevel(1), 1);
  EXPECT_EQ(log.Count("saved level"), 2u);
  // A recolouring pass over a row that never had a price leaves it alone.
  EXPECT_EQ(Row(0)->moneyText->text, "0");
}

TEST_F(EquipmentScreen, AVideoRequestedForOneRowThenAnotherPaysOnlyTheLater) {
  Open();
  OpenEquipment();
  ads->autoScript = Auto::CloseWithoutReward;
  TapVideo(0);  // closed early: nothing paid
  EXPECT_EQ(Look(0).level, "0");
  ads->autoScript = Auto::Reward;
  TapVideo(1);
  EXPECT_EQ(Look(0).level, "0");
  EXPECT_EQ(Look(1).level, "1");
  EXPECT_EQ(SavedLevel(0), 0);
  EXPECT_EQ(SavedLevel(1), 1);
}

TEST_F(EquipmentScreen, APayoutUpgradesOnceAndTheNextVideoPaysNothingHere) {
  Open();
  OpenEquipment();
  TapVideo(1);
  EXPECT_EQ(Look(1).level, "1");
  // Another video, asked for by something else, pays out later.
  t.ADMgr()->LoadAD();
  t.runner.Step(4);
  EXPECT_EQ(Look(1).level, "1");
  EXPECT_EQ(SavedLevel(1), 1);
}

TEST_F(EquipmentScreen, APayoutFindingItsRowAtMaxLogsAndIsWithdrawn) {
  KeepFileMgr::Of(t.game).SetWorldMoney(1000);
  KeepFileMgr::Of(t.game).SetEquipmentGrade(1, 0);
  Open();
  OpenEquipment();
  ads->autoScript = Auto::CloseWithoutReward;
  TapVideo(0);  // registered, not paid
  TapMoney(0);  // to Max meanwhile
  ASSERT_EQ(Look(0).level, "Max");
  LogCapture log;
  ads->autoScript = Auto::Reward;
  t.ADMgr()->LoadAD();
  t.runner.Step(4);
  EXPECT_EQ(log.Count("广告升级错误"), 1u);
  EXPECT_EQ(SavedLevel(0), 2);
  t.ADMgr()->LoadAD();
  t.runner.Step(4);
  EXPECT_EQ(log.Count("广告升级错误"), 1u) << "withdrawn after the payout that found Max";
}

TEST_F(EquipmentScreen, ATapWhileAVideoIsOnItsWayIsIgnored) {
  Open();
  OpenEquipment();
  ads->autoScript = Auto::Off;
  Tap(Row(0)->adButton->Object());
  ASSERT_TRUE(t.ADMgr()->Ading());
  Tap(Row(1)->adButton->Object());  // ignored: the first video is still on its way
  t.runner.Step();
  ASSERT_TRUE(ads->FinishLoad());
  t.runner.Step();
  ASSERT_TRUE(ads->Shown() && ads->RewardVerified() && ads->Closed());
  t.runner.Step();
  EXPECT_EQ(Look(0).level, "1");
  EXPECT_EQ(Look(1).level, "0");
  EXPECT_EQ(ads->requests.size(), 1u);
}

TEST_F(EquipmentScreen, LeavingTheScreenWithdrawsItsVideo) {
  Open();
  OpenEquipment();
  ads->autoScript = Auto::CloseWithoutReward;
  TapVideo(0);
  t.runner.Click("CloseButton");
  t.runner.Click("EnterButton");
  ASSERT_EQ(scene().Index(), 2);
  ads->autoScript = Auto::Reward;
  LogCapture log;
  t.ADMgr()->LoadAD();
  t.runner.Step(4);
  EXPECT_EQ(SavedLevel(0), 0) << "no payout reaches a row that is gone";
  EXPECT_FALSE(log.Has("广告升级错误"));
}

// The shipped records: seven rows in id order, the first one the equipment at position 0.
class ShippedEquipmentScreen : public SelectFixture {};

TEST_F(ShippedEquipmentScreen, FirstRowIsTheFirstRecordAtItsSavedLevel) {
  KeepFileMgr::Of(t.game).SetWorldMoney(120);
  KeepFileMgr::Of(t.game).SetEquipmentGrade(1, 0);
  Open();
  auto* bar = OpenEquipment();
  ASSERT_EQ(bar->Items().size(), 7u);
  for (size_t i = 0; i < bar->Items().size(); ++i) EXPECT_EQ(Row(i)->Position(), static_cast<int>(i));
  EquipmentItem* first = Row(0);
  EXPECT_EQ(first->nowLevelText->text, "1");
  EXPECT_EQ(first->moneyText->text, "200");
  EXPECT_EQ(first->moneyText->color, EquipmentItem::TooDearColor);
  EXPECT_EQ(first->explainText->text, "每次移动获得攻击力4%的金币");
  EXPECT_TRUE(first->equipmentImage->picture == t.assets.GetPicture("Art/Equipment/equip_0.svg"));
  EXPECT_EQ(Row(1)->moneyText->color, EquipmentItem::AffordableColor);  // 100 of 120
  // The screen lies over the selection and takes its taps until it is closed.
  EXPECT_EQ(t.game.HitTest(t.game.WindowRectOf(*Find("EnterButton")).Center()), Find("EquipmentBar"));
  t.runner.Click("CloseButton");
  EXPECT_FALSE(Shown("EquipmentBar"));
  EXPECT_EQ(t.game.HitTest(t.game.WindowRectOf(*Find("EnterButton")).Center()), Find("EnterButton"));
}

}  // namespace
