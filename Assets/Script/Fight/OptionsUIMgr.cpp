#include "Assets/Script/Fight/OptionsUIMgr.h"

#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Game.h"

namespace Script {

void OptionsUIMgr::OnCreate() { HideUI(); }

void OptionsUIMgr::OpenLose() {
  if (loseAndSetuppanel) loseAndSetuppanel->SetActive(true);
  if (loseText) loseText->Object().SetActive(true);
}

void OptionsUIMgr::OpenWin(bool /*next*/) {
  if (winPanel) winPanel->SetActive(true);
}

void OptionsUIMgr::HideUI() {
  if (loseAndSetuppanel) loseAndSetuppanel->SetActive(false);
  if (winPanel) winPanel->SetActive(false);
}

void OptionsUIMgr::FlushedFightWorldMoney(int value) {
  if (loseAndSetUpFightWorldMoneyText) loseAndSetUpFightWorldMoneyText->ShowText(value);
  if (winFightWorldMoneyText) winFightWorldMoneyText->ShowText(value);
}

void OptionsUIMgr::ReturnSelectPanel() {
  KeepFileMgr::AddWorldMoney(KeepFileMgr::GetFightWorldMoney());
  KeepFileMgr::SetWorld(0);
  KeepFileMgr::IsReadFile = false;
  GetGame().LoadScene(1);
}

void OptionsUIMgr::LoseReturnSelectPanel() { GetGame().LoadScene(1); }

}  // namespace Script
