#include "Assets/Script/Fight/OptionsUIMgr.h"

#include <optional>
#include <string>

#include "Assets/Script/Ads/ADMgr.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Run/DailyRun.h"
#include "Assets/Script/Run/RunSeed.h"
#include "Assets/Script/SceneIndex.h"
#include "Engine/Game.h"
#include "Engine/Log.h"

namespace Script {

void OptionsUIMgr::Show(Engine::Button* button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

Player* OptionsUIMgr::Fighter() { return FightContext::Of(GetScene()).player.Get(); }

void OptionsUIMgr::OnCreate() {
  if (loseText) loseText->Object().SetActive(false);
  Show(reStartButton.Get(), false);
  Show(reviveButton.Get(), false);
  if (loseAndSetuppanel) loseAndSetuppanel->SetActive(false);
  if (winPanel) winPanel->SetActive(false);
  _adMgr = Ads::ADMgr::Of(GetGame());
  if (Player* player = Fighter()) player->onDefeated.Add(this, [this](Player& fallen) { FighterDefeated(fallen); });
}

void OptionsUIMgr::FighterDefeated(Player& player) {
  // Nothing counts once the player has left.
  if (_leaving) return;
  // Defeated: the run is over unless the one revive brings the fighter back.
  if (player.fighter) player.fighter->SetActive(false);
  if (player.playerAttribute) player.playerAttribute->SetActive(false);
  nowWorld = KeepFileMgr::Of(GetGame()).GetWorldID();
  KeepFileMgr::Of(GetGame()).SetWorld(0);
  KeepFileMgr::Of(GetGame()).SetEnemyAttack(0);
  KeepFileMgr::Of(GetGame()).AddWorldMoney(KeepFileMgr::Of(GetGame()).GetFightWorldMoney());
  KeepFileMgr::Of(GetGame()).IsReadFile = false;
  // A daily run keeps the most levels it beat (the level fought is the one the record started).
  Run::NoteRunEnd(KeepFileMgr::Of(GetGame()), KeepFileMgr::Of(GetGame()).GetLevel());
  OpenLose();
}

void OptionsUIMgr::ClearEventText() { onEventTextCleared.Invoke(); }

void OptionsUIMgr::ShowSeed() {
  std::optional<uint64_t> seed = KeepFileMgr::Of(GetGame()).GetRunSeed();
  std::string text = SeedForm;
  text.replace(text.find("{0}"), 3, seed ? Run::RunSeed{*seed}.Text() : "-");
  for (Engine::TextLabel* label : {loseAndSetUpSeedText.Get(), winSeedText.Get()})
    if (label) label->text = text;
  for (Engine::TextLabel* label : {loseAndSetUpCopyText.Get(), winCopyText.Get()})
    if (label) label->text = CopyText;
}

void OptionsUIMgr::CopySeed() {
  std::optional<uint64_t> seed = KeepFileMgr::Of(GetGame()).GetRunSeed();
  if (!seed) return;
  GetGame().SetClipboardText(Run::RunSeed{*seed}.Text());
  for (Engine::TextLabel* label : {loseAndSetUpCopyText.Get(), winCopyText.Get()})
    if (label) label->text = CopiedText;
}

void OptionsUIMgr::OpenSetting() {
  if (_leaving || _loseOpen) return;
  ShowSeed();
  if (loseAndSetuppanel) loseAndSetuppanel->SetActive(true);
  if (loseText) loseText->Object().SetActive(false);
  Show(loseAndSetuphideUIButton.Get(), true);
  Show(reStartButton.Get(), true);
  Show(reviveButton.Get(), false);
}

void OptionsUIMgr::OpenLose() {
  if (_leaving) return;
  ShowSeed();
  const Player* player = Fighter();
  const bool revived = player && player->isRevive;
  Show(reStartButton.Get(), revived);
  Show(reviveButton.Get(), !revived);
  if (loseAndSetuppanel) loseAndSetuppanel->SetActive(true);
  Show(loseAndSetuphideUIButton.Get(), false);
  Show(setupButton.Get(), false);
  if (loseText) loseText->Object().SetActive(true);
  ClearEventText();
  _loseOpen = true;
  // The defeat has just banked the run's world money (and emptied the stored amount); a revive
  // puts it back into the run, or the win would bank it a second time.
  _bankedAtDefeat = KeepFileMgr::Of(GetGame()).GetFightWorldMoney() == 0 && _fightWorldMoney > 0 ? _fightWorldMoney : 0;
}

void OptionsUIMgr::OpenWin(bool next) {
  if (_leaving) return;
  ShowSeed();
  if (winPanel) winPanel->SetActive(true);
  ClearEventText();
  Show(winNextWorldButton.Get(), next);
  Show(setupButton.Get(), false);
  onWinOpened.Invoke();
}

void OptionsUIMgr::HideUI() {
  if (_leaving) return;
  if (loseAndSetuppanel) loseAndSetuppanel->SetActive(false);
  if (winPanel) winPanel->SetActive(false);
  _loseOpen = false;
}

void OptionsUIMgr::ReStart() {
  if (_leaving) return;
  // Judged by the defeat's remembered world, not by what the fighter shows: the attribute label
  // also hides while the fighter attacks, when the settings can be open.
  int world = KeepFileMgr::Of(GetGame()).GetWorldID();
  if (nowWorld != 0) {
    world = nowWorld;
    nowWorld = 0;
  }
  KeepFileMgr::Of(GetGame()).AddWorldMoney(KeepFileMgr::Of(GetGame()).GetFightWorldMoney());
  KeepFileMgr::Of(GetGame()).IsReadFile = false;
  if (world == 0) {
    Engine::Log::Warning("OptionsUIMgr: no world to restart; back to the world select");
    LeaveFor(SelectScene);
    return;
  }
  // The abandoned run's record goes now: a game closed on the loading screen must not resume it.
  KeepFileMgr::Of(GetGame()).StartNewRun(world);
  LeaveFor(LoadingScene);
}

void OptionsUIMgr::ButtonRevive() {
  if (_leaving || !_loseOpen) return;
  const Player* player = Fighter();
  if (player && player->isRevive) return;
  if (!_adMgr) _adMgr = Ads::ADMgr::Of(GetGame());
  Ads::ADMgr* ads = _adMgr.Get();
  if (!ads) {
    Engine::Log::Error("OptionsUIMgr: no ad manager; the revive video cannot be asked for");
    return;
  }
  if (ads->Ading()) return;
  // One registration, whatever the number of presses: a video that paid nothing keeps it for the
  // next try. It belongs to this panel, so it goes with the fight scene.
  if (!_reviveToken) _reviveToken = ads->ADRewardEffect(this, [this] { Revive(); });
  ads->LoadAD(reviveButton ? &reviveButton->Object() : nullptr);
}

void OptionsUIMgr::Revive() {
  // One payout, one revive: the registration is withdrawn before anything else.
  if (_reviveToken) {
    if (_adMgr) _adMgr->RemoveRewardEffect(_reviveToken);
    _reviveToken = 0;
  }
  Player* player = Fighter();
  if (_leaving || !_loseOpen || nowWorld == 0 || !player || player->isRevive) {
    Engine::Log::Warning("OptionsUIMgr: a revive payout came with no defeat to undo; nothing happens");
    return;
  }
  player->isRevive = true;
  Show(setupButton.Get(), true);
  player->Revive();
  ClearEventText();  // the fight goes on from a fresh look at the board
  // Half of a weak enemy's attack is 0, which any later change would take for a defeat.
  if (player->Attribute() < 1) player->SetStatus(player->Money(), 1);
  KeepFileMgr::Of(GetGame()).SetWorld(nowWorld);
  nowWorld = 0;
  if (_bankedAtDefeat > 0) {
    KeepFileMgr::Of(GetGame()).ReduceWorldMoney(-_bankedAtDefeat);
    KeepFileMgr::Of(GetGame()).SetFightWorldMoney(_bankedAtDefeat);
    _bankedAtDefeat = 0;
  }
  HideUI();
}

void OptionsUIMgr::ReturnSelectPanel() {
  if (_leaving) return;
  KeepFileMgr::Of(GetGame()).AddWorldMoney(KeepFileMgr::Of(GetGame()).GetFightWorldMoney());
  KeepFileMgr::Of(GetGame()).SetWorld(0);
  KeepFileMgr::Of(GetGame()).IsReadFile = false;
  LeaveFor(SelectScene);
}

void OptionsUIMgr::LoseReturnSelectPanel() {
  if (_leaving) return;
  LeaveFor(SelectScene);
}

void OptionsUIMgr::ReturnFromSharedPanel() {
  // After a defeat the run is over already; from the settings it is still stored and must end.
  if (_loseOpen)
    LoseReturnSelectPanel();
  else
    ReturnSelectPanel();
}

void OptionsUIMgr::NextWorld() {
  if (_leaving) return;
  if (next <= 0) {
    Engine::Log::Warning("OptionsUIMgr: no next world is offered");
    return;
  }
  KeepFileMgr::Of(GetGame()).StartNewRun(next);
  next = 0;
  LeaveFor(LoadingScene);
}

void OptionsUIMgr::FlushedFightWorldMoney(int value) {
  _fightWorldMoney = value;
  if (loseAndSetUpFightWorldMoneyText) loseAndSetUpFightWorldMoneyText->ShowText(value);
  if (winFightWorldMoneyText) winFightWorldMoneyText->ShowText(value);
}

void OptionsUIMgr::LeaveFor(int scene) {
  _leaving = true;
  GetGame().LoadScene(scene);
}

}  // namespace Script
