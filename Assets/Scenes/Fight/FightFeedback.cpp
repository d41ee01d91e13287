#include "Assets/Scenes/Fight/FightFeedback.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Feedback/ExactValue.h"
#include "Assets/Script/Fight/Feedback/FloatingNumbers.h"
#include "Assets/Script/Fight/Feedback/PressFeedback.h"
#include "Assets/Script/Fight/Feedback/Stings.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/TextUI.h"

namespace Scenes::Fight {

FightFeedback BuildFightFeedback(FightBuild& b) {
  // Over the canvas of the panels; the moment an enemy falls is drawn behind the reward panel.
  Engine::SceneObject* effects = AddCanvas(b.scene, "Effects", 10);
  FightFeedback f;
  f.floating = effects->AddComponent<Script::Feedback::FloatingNumbers>();
  f.floating->moneyAt = {204, 62, 0};  // right of the money counter, clear of the settings button
  f.floating->burst = PictureAt(b.scene, "Art/UI/burst.svg");
  f.presses = effects->AddComponent<Script::Feedback::PressFeedback>();
  f.presses->clickSound = AddSound(effects, "Click", "Audio/click.wav");
  f.floating->coinSound = AddSound(effects, "Coin", "Audio/coin.wav");
  f.floating->killSound = AddSound(effects, "Kill", "Audio/kill.wav");
  f.stings = effects->AddComponent<Script::Feedback::Stings>();
  f.stings->rewardSound = AddSound(effects, "Reward", "Audio/reward.wav");
  f.stings->winSound = AddSound(effects, "Win", "Audio/win.wav");
  f.stings->loseSound = AddSound(effects, "Lose", "Audio/lose.wav");

  // Where a long press on a number shows it in full.
  // Room for two lines: an enemy's numbers in full may need them.
  Engine::Image* tip = AddImage(effects, "ExactTip", "Art/UI/status_panel.svg", {270, 480, 0}, {360, 70});
  f.exactTip = tip->Object().AddComponent<Script::Feedback::ExactTip>();
  f.exactTip->text = AddLabel(&tip->Object(), "Text", "", {0, 0, 0}, {340, 64}, 22, kGold);
  tip->Object().SetActive(false);

  b.Link([f](const FightParts& p) {
    f.floating->moneyLabel = p.topBar.moneyText;
    f.floating->beatenBehind = &p.shop.showPropBar->Object();
    f.stings->winPanel = p.outcome.winPanel;
    if (Engine::SceneObject* defeat = p.outcome.losePanel->Find("LoseText")) f.stings->defeatText = defeat;
  });
  return f;
}

}  // namespace Scenes::Fight
