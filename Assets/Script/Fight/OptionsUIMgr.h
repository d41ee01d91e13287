// OptionsUIMgr: the panels that end a run: the lose panel "失败" and the win panel "胜利". For now
// both are bare panels with a way back to the world-select screen; the settings panel, restart,
// revive and the next-world offer are filled in by the outcome panels work.
#pragma once
#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script {

class TextUI;

class OptionsUIMgr : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> loseAndSetuppanel;
  Engine::Ref<Engine::SceneObject> winPanel;
  Engine::Ref<Engine::TextLabel> loseText;
  Engine::Ref<TextUI> loseAndSetUpFightWorldMoneyText;
  Engine::Ref<TextUI> winFightWorldMoneyText;

  int next = 0;      // the world the win panel leads to; 0 when none
  int nowWorld = 0;  // the world of the run that just ended in a defeat; 0 otherwise

  void OpenLose();
  void OpenWin(bool next);
  void HideUI();
  // Shows the run's world money on both panels.
  void FlushedFightWorldMoney(int value);
  // Back to the world select while a run is in progress (the win panel): banks the run's money.
  void ReturnSelectPanel();
  // Back to the world select after a defeat, which already banked the money.
  void LoseReturnSelectPanel();

  void OnCreate() override;
};

}  // namespace Script
