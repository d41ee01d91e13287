#include "Assets/Script/StartupAnimation.h"

#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Settings/GameSettings.h"
#include "Engine/Game.h"
#include "Engine/Log.h"

namespace Script {

namespace {
// Kept across scenes, so it lasts exactly as long as the program run.
constexpr const char* SeenMarker = "OpeningSeen";
}  // namespace

bool StartupAnimation::SeenThisRun() {
  Engine::Scene& survivors = GetGame().PersistentScene();
  if (survivors.Find(SeenMarker)) return true;
  survivors.CreateObject(SeenMarker);
  return false;
}

void StartupAnimation::OnCreate() {
  if (animator) animator->SetBool(TitleFlag, true);
  if (!StartMove) {
    Engine::Log::Error("启动动画 StartMove=null");
    return;
  }
  // Scene 1 opened only to resume a run goes on at once: nobody would see the clip.
  int world = KeepFileMgr::Of(GetGame()).GetWorldID();
  bool resuming = world >= 1 && world <= KeepFileMgr::MaxWorld;
  // The player may leave it out once it has played at one start (the settings' choice).
  if (SeenThisRun() || resuming || Settings::GameSettings::Of(GetGame()).GetSkipOpening()) {
    RemoveCover();
    return;
  }
  Engine::VideoPlayer* player = StartMove->GetComponent<Engine::VideoPlayer>();
  // The clip's file may come after the first frame (the browser fetches it then): the screen
  // shows meanwhile, and the clip starts once its file is here, unless the player began first.
  if (player && player->clip.Late()) {
    _waitingFor = player;
    return;
  }
  StartClip(player);
}

void StartupAnimation::StartClip(Engine::VideoPlayer* player) {
  StartMove->SetActive(true);
  if (player) {
    Engine::Ref<StartupAnimation> self = this;
    player->AddEndListener([self](Engine::VideoPlayer&) {
      if (self) self->OnVideoEnd();
    });
  }
  StartMove->SetSiblingIndex(static_cast<int>(StartMove->Parent() ? StartMove->Parent()->ChildCount() : 0));
  if (player) player->Play();
  // A clip that cannot play would never end: the cover goes at once instead of for ever.
  if (!player || !player->IsPlaying() || !player->Info().readable) {
    Engine::Log::Warning("启动动画: the opening clip cannot play; the screen is shown at once");
    if (player) player->Stop();
    RemoveCover();
    return;
  }
  _player = player;
}

void StartupAnimation::OnUpdate(float) {
  if (_waitingFor) {
    if (!StartMove) {
      _waitingFor = nullptr;
    } else if (GetGame().AnyPressedThisFrame()) {
      // The player is already at the screen: no clip over it now (it was not seen, so the next
      // start plays it).
      _waitingFor = nullptr;
      RemoveCover();
    } else if (!_waitingFor->clip.Late()) {
      Engine::VideoPlayer* player = _waitingFor.Get();
      _waitingFor = nullptr;
      StartClip(player);
    }
    return;
  }
  // A tap (or a key) skips the clip.
  if (_player && StartMove && GetGame().AnyPressedThisFrame()) OnVideoEnd();
}

void StartupAnimation::OnVideoEnd() {
  if (!StartMove) {
    Engine::Log::Error("启动动画 播放结束 StartMove=null");
    return;
  }
  // Seen (to its end, or until a tap skipped it): from the next start on it is left out unless
  // the player asks for it in the settings.
  if (_player) Settings::GameSettings::Of(GetGame()).SetOpeningSeen();
  RemoveCover();
}

void StartupAnimation::RemoveCover() {
  _player = nullptr;
  _waitingFor = nullptr;
  if (!StartMove) return;
  StartMove->SetActive(false);
  StartMove->Destroy();
  StartMove = nullptr;
}

}  // namespace Script
