// OptionsUIMgr: the panels that end or interrupt a run. One panel serves both the settings (opened
// by the settings button during a fight) and the defeat; the win panel opens when the world's
// last enemy falls. From them the player restarts the world, revives once by a rewarded video,
// goes on to the next world or back to the world select. It also shows the run's world money.
//
// Every button here is ignored once one of them has asked for a scene change: a second tap in the
// frames before the scene goes would otherwise write the save again from a run that has ended.
#pragma once
#include "Engine/Callbacks.h"
#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script {

class TextUI;
class Player;
namespace Ads {
class ADMgr;
}

class OptionsUIMgr : public Engine::Component {
 public:
  // Set in the scene.
  Engine::Ref<Engine::SceneObject> loseAndSetuppanel;  // shared by the settings and the defeat
  Engine::Ref<Engine::SceneObject> winPanel;
  Engine::Ref<Engine::Button> loseAndSetuphideUIButton;  // closes the shared panel; settings only
  Engine::Ref<Engine::Button> reStartButton;
  Engine::Ref<Engine::Button> reviveButton;
  Engine::Ref<Engine::Button> setupButton;  // the fight screen's settings button
  Engine::Ref<Engine::Button> winNextWorldButton;
  Engine::Ref<Engine::TextLabel> loseText;
  Engine::Ref<TextUI> loseAndSetUpFightWorldMoneyText;
  Engine::Ref<TextUI> winFightWorldMoneyText;
  // The run's seed, as text a player can read out and play again (both panels).
  Engine::Ref<Engine::TextLabel> loseAndSetUpSeedText;
  Engine::Ref<Engine::TextLabel> winSeedText;
  static constexpr const char* SeedForm = "种子 {0}";
  // Beside each seed, a button that copies it to the clipboard; its caption says when it did.
  Engine::Ref<Engine::TextLabel> loseAndSetUpCopyText;
  Engine::Ref<Engine::TextLabel> winCopyText;
  static constexpr const char* CopyText = "复制";
  static constexpr const char* CopiedText = "已复制";
  // A board event's words go when the fight ends (the defeat or the win panel opens) and after a
  // revive: whoever shows them answers this.
  Engine::CallbackList<> onEventTextCleared;
  // The win panel has opened: the run is won.
  Engine::CallbackList<> onWinOpened;

  int next = 0;      // the world the win panel leads to; 0 when none
  int nowWorld = 0;  // the world of the run that just ended in a defeat; 0 otherwise

  void OpenSetting();
  // Puts the run's seed, as its text, on the clipboard.
  void CopySeed();
  // The defeat: the revive button if the one revive is still there, else the restart button.
  void OpenLose();
  void OpenWin(bool next);
  void HideUI();
  // The same world again from its first level, through the loading screen.
  void ReStart();
  // Asks for a rewarded video; its payout revives the fighter.
  void ButtonRevive();
  // Back to the world select while a run is in progress (settings, win): banks the run's money.
  void ReturnSelectPanel();
  // Back to the world select after a defeat, which already banked the money and ended the run.
  void LoseReturnSelectPanel();
  // The shared panel's return button: which of the two depends on the panel's state.
  void ReturnFromSharedPanel();
  void NextWorld();
  // Shows the run's world money on both panels.
  void FlushedFightWorldMoney(int value);

  bool LoseOpen() const { return _loseOpen; }
  // A button has asked to leave the fight scene; the panels take no more taps.
  bool Leaving() const { return _leaving; }

  void OnCreate() override;

 private:
  // The fighter has fallen: the save forgets the run and the defeat panel opens.
  void FighterDefeated(Player& player);
  // The fight's fighter (from the scene's fight context); null outside a fight.
  Player* Fighter();
  void Revive();
  void LeaveFor(int scene);
  static void Show(Engine::Button* button, bool shown);
  void ClearEventText();
  void ShowSeed();

  Engine::Ref<Ads::ADMgr> _adMgr;
  Engine::CallbackToken _reviveToken = 0;  // the revive waiting for a payout; 0 when none
  bool _loseOpen = false;
  bool _leaving = false;
  int _fightWorldMoney = 0;  // the run's world money as last shown (and stored)
  int _bankedAtDefeat = 0;   // what the defeat moved into the bank; a revive takes it back
};

}  // namespace Script
