// GameEventUI: the panel over the board that explains the board event last drawn on the slot
// under the marker.
#pragma once
#include <string>

#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script::MoveTable {

class GameEventUI : public Engine::Component {
 public:
  Engine::Ref<Engine::Button> closeButton;
  Engine::Ref<Engine::TextLabel> explainText;

  // Shows the panel with `explain` as its text.
  void ShowUI(const std::string& explain);
  void HideUI();
};

}  // namespace Script::MoveTable
