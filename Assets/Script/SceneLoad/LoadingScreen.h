// LoadingScreen: scene 2, between the world-select screen (or an outcome panel) and the fight.
// Loads the fight scene in the background behind a progress bar that follows the real progress
// at a limited speed; once the fight is ready it asks for a tap, and only the tap lets it in.
#pragma once
#include <string>

#include "Assets/Script/SceneIndex.h"
#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script::SceneLoad {

class LoadingScreen : public Engine::Component {
 public:
  static constexpr int FightScene = Script::FightScene;
  static constexpr const char* LoadingFormat = "Loading: {0}%";
  static constexpr const char* TapPrompt = "点击屏幕，开始游戏...";

  Engine::Ref<Engine::ProgressBar> progressBar;  // 0 to 1
  Engine::Ref<Engine::TextLabel> loadingText;

  void OnStart() override;

  // c moved toward t by at most d.
  static float MoveTowards(float c, float t, float d);
  // progress x 100 to the nearest whole number, halves to the even neighbour (0.625 -> 62).
  static int Percent(float progress);
  static std::string LoadingText(float progress);

 private:
  Engine::Sequence LoadSceneAsync(int id);
};

}  // namespace Script::SceneLoad
