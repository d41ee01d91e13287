// QuitQuestion: "do you want to quit?" before the game ends on the player's word (the settings
// panel's quit button, the window's close button). Asked again while it is open (a second press
// of the close button), the game quits.
#pragma once
#include "Engine/Component.h"
#include "Engine/Ref.h"

namespace Script::Settings {

class QuitQuestion : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> panel;

  static constexpr const char* QuestionText = "要退出游戏吗？\n进度已自动保存。";

  void Open();
  // The answer "no".
  void Close();
  // The answer "yes".
  void Quit();
  bool IsOpen() const;

  void OnCreate() override;
};

}  // namespace Script::Settings
