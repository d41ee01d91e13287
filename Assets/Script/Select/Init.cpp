#include "Assets/Script/Select/Init.h"

#include <algorithm>
#include <string>

#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/NumberFormat.h"

namespace Script::Select {

void Init::OnCreate() {
  // 0 means no world cleared yet; anything outside 1 to MaxWorld comes from a damaged save and
  // must neither index past the pictures nor hide every world.
  int m = KeepFileMgr::Of(GetGame()).GetNowMaxWorld();
  _maxWorld = std::clamp(m, MinWorld, KeepFileMgr::MaxWorld);
  _nowWorld = _maxWorld;
}

void Init::OnStart() {
  int stored = KeepFileMgr::Of(GetGame()).GetWorldID();
  if (stored != 0 && (stored < MinWorld || stored > KeepFileMgr::MaxWorld)) {
    // No world has that number: resuming it would start every launch in a world with no records.
    Engine::Log::Warning("the stored world " + std::to_string(stored) + " is not a world; the run is cleared");
    KeepFileMgr::Of(GetGame()).SetWorld(0);
    stored = 0;
  }
  if (stored != 0) {
    // A run in progress: resume it at once, behind the cover.
    KeepFileMgr::Of(GetGame()).IsReadFile = true;
    LoadLoadingScene();
  } else {
    KeepFileMgr::Of(GetGame()).IsReadFile = false;
    if (black) black->SetActive(false);
    if (panel) panel->SetActive(true);
    CheckLeftAndRightButton();
    ChangeSprite(_nowWorld);
  }
  _worldMoney = KeepFileMgr::Of(GetGame()).GetWorldMoney();
  if (worldMoneyText) worldMoneyText->SetText(Engine::NumberFormat::FormatInt(_worldMoney));
}

void Init::Left() {
  if (_leaving) return;
  _nowWorld = std::max(_nowWorld - 1, MinWorld);
  ChangeSprite(_nowWorld);
  CheckLeftAndRightButton();
}

void Init::Right() {
  if (_leaving) return;
  _nowWorld = std::min(_nowWorld + 1, _maxWorld);
  ChangeSprite(_nowWorld);
  CheckLeftAndRightButton();
}

void Init::EnterWorld() { EnterWorld(_nowWorld); }

void Init::EnterWorld(int world) {
  if (_leaving) return;
  // Empties the run record of an earlier run before storing the world, so a start before the
  // fight's first save begins this world afresh.
  KeepFileMgr::Of(GetGame()).StartNewRun(world);
  LoadLoadingScene();
}

void Init::LoadLoadingScene() {
  _leaving = true;
  GetGame().LoadScene(LoadingScene);
}

void Init::CheckLeftAndRightButton() {
  if (leftButton) leftButton->SetActive(_nowWorld > MinWorld);
  if (rightButton) rightButton->SetActive(_nowWorld < _maxWorld);
}

void Init::ChangeSprite(int num) {
  if (!image || num < 1 || num > static_cast<int>(sprites.size())) return;
  image->SetPicture(sprites[static_cast<size_t>(num - 1)]);
}

}  // namespace Script::Select
