#include "Assets/Script/SceneLoad/LoadingScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Engine/Game.h"
#include "Engine/NumberFormat.h"

namespace Script::SceneLoad {

void LoadingScreen::OnStart() { StartSequence(LoadSceneAsync(FightScene)); }

float LoadingScreen::MoveTowards(float c, float t, float d) {
  if (std::abs(t - c) <= d) return t;
  return t > c ? c + d : c - d;
}

int LoadingScreen::Percent(float progress) {
  // rint rounds halves to even in the default rounding mode, which nothing here changes.
  float scaled = progress * 100.0f;
  return static_cast<int>(std::rint(scaled));
}

std::string LoadingScreen::LoadingText(float progress) {
  return Engine::NumberFormat::FormatComposite(LoadingFormat, {Engine::NumberFormat::FormatInt(Percent(progress))});
}

Engine::Sequence LoadingScreen::LoadSceneAsync(int id) {
  std::shared_ptr<Engine::SceneLoadOperation> asyncOperation = GetGame().LoadSceneAsync(id);
  asyncOperation->activationAllowed = false;
  float currentProgress = 0;
  while (!asyncOperation->IsDone()) {
    float dt = DeltaTime();
    float p = std::clamp(asyncOperation->Progress() / 0.9f, 0.0f, 1.0f);
    currentProgress = MoveTowards(currentProgress, p, 0.5f * dt);
    if (progressBar) progressBar->SetValue(currentProgress);
    if (loadingText) loadingText->SetText(LoadingText(currentProgress));
    if (asyncOperation->Progress() >= 0.9f) {
      // Ready: the bar runs on to full and a tap lets the fight in, whether or not it got there.
      currentProgress = MoveTowards(currentProgress, 1, 1.5f * dt);
      if (progressBar) progressBar->SetValue(currentProgress);
      if (loadingText) loadingText->SetText(TapPrompt);
      if (GetGame().AnyPressedThisFrame()) asyncOperation->activationAllowed = true;
    }
    co_await Engine::NextFrame{};
  }
}

}  // namespace Script::SceneLoad
