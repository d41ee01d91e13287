// TextUI: shows a number on its label, abbreviated with "K" from a thousand and "M" from a million.
// Every money, attack and attribute number of the fight screen goes through it.
#pragma once
#include <cstdint>
#include <string>

#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script {

class TextUI : public Engine::Component {
 public:
  Engine::Ref<Engine::TextLabel> text;

  void ShowText(int value);
  void ShowText(float value);

  // The label texts, for the panels that format without a label of their own.
  static std::string IntForm(int32_t value);
  static std::string RealForm(float value);

  void OnCreate() override;
};

}  // namespace Script
