// MaxUI: the small panel shown for an upgradable slot value at its top level: its picture and
// effect value.
#pragma once
#include "Engine/Assets.h"
#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script {
class TextUI;
}

namespace Script::MoveTable {

class MaxUI : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> image;
  Engine::Ref<TextUI> text;

  // Shows `sprite` and `parameter` (whole above 100, as a real number up to 100).
  void Init(Engine::Picture sprite, float parameter);
  void HideUI();
};

}  // namespace Script::MoveTable
