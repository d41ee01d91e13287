// QuitQuestion: "do you want to quit?" before the game ends on the player's word (the settings
// panel's quit button, the window's close button). Asked again while it is open (a second press
// of the close button), the game quits. It says the progress is saved only while the save takes
// writes; otherwise that quitting loses what is not saved.
#pragma once
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Widgets.h"

namespace Script::Settings {

class QuitQuestion : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> panel;
  // The question's words, set each time it opens.
  Engine::Ref<Engine::TextLabel> text;

  static constexpr const char* QuestionText = "要退出游戏吗？\n进度已自动保存。";
  static constexpr const char* UnsavedQuestionText = "要退出游戏吗？\n进度暂时无法保存，退出会丢失未保存的进度。";

  void Open();
  // The answer "no".
  void Close();
  // The answer "yes".
  void Quit();
  bool IsOpen() const;

  void OnCreate() override;
};

}  // namespace Script::Settings
