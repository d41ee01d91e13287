// UpgradeUI: the slot upgrade panel. Shows the current and next picture, effect value and price of
// an upgradable slot value; its button spends the fighter's money for one level.
#pragma once
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Media.h"
#include "Engine/Widgets.h"

namespace Script {
class Player;
class TextUI;
}  // namespace Script

namespace Script::MoveTable {

class MaxUI;
class CanUpgradeSlotValue;

class UpgradeUI : public Engine::Component {
 public:
  // The price colour when the fighter can pay, and when it cannot.
  static constexpr Engine::Color AffordColor{1, 1, 1, 1};
  static constexpr Engine::Color TooDearColor{1, 97.0f / 255.0f, 97.0f / 255.0f, 1};

  Engine::Ref<MaxUI> maxUI;
  Engine::Ref<Engine::Image> nowImage;
  Engine::Ref<Engine::Image> nextImage;
  Engine::Ref<TextUI> nowParameterText;
  Engine::Ref<TextUI> nextParameterText;
  Engine::Ref<TextUI> moneyText;
  Engine::Ref<Player> player;
  Engine::Ref<Engine::SoundSource> upgradeSource;  // played on each paid upgrade

  // Opens the upgrade face below the top level, the maximum-level panel at it.
  void ShowUI(CanUpgradeSlotValue* canUpgradeSlotValue);
  // The upgrade button.
  void Upgrade();
  void HideUI();
  // The price shown, as the panel was last drawn.
  int Money() const { return _money; }
  // The value the panel (or its maximum-level face) was last opened for; null before.
  CanUpgradeSlotValue* SlotValue() const { return _slotValue.Get(); }

  void OnCreate() override;

 private:
  void UpdateUI();
  void ShowMax();

  Engine::Ref<CanUpgradeSlotValue> _slotValue;
  int _money = 0;
};

}  // namespace Script::MoveTable
