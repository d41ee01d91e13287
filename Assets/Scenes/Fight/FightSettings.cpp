#include "Assets/Scenes/Fight/FightSettings.h"

#include <string>

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Script/Fight/Guide/FightGuide.h"
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Settings/KeyControls.h"
#include "Assets/Script/Settings/SettingsUI.h"

namespace Scenes::Fight {

FightSettings BuildFightSettings(FightBuild& b, const OutcomePanels& outcome) {
  FightSettings out;
  out.panel = BuildSettingsPanel(b.canvas);
  // The shared panel is 420 pixels square around its centre; the gear sits in its top right corner.
  out.openButton = AddSettingsButton(outcome.losePanel, "SettingsButton", {170, -170, 0}, out.panel);

  Script::Settings::KeyControls* keys = out.panel.keys;
  // The shared panel's close ("继续战斗") in its settings state; the defeat has none.
  keys->closeButtons.push_back({outcome.losePanel, "HideUIButton"});
  keys->settingsButton = {&outcome.setupButton->Object(), {}};
  Script::Settings::SettingsUI* ui = out.panel.ui;
  b.Link([keys, ui](const FightParts& p) {
    ui->guide = p.guide.guide;
    ui->options = p.managers.optionsUIMgr;
    Engine::SceneObject* move = &p.moveButton.moveTableButton->Object();
    for (Engine::Key key : {Engine::Key::Space, Engine::Key::Enter}) keys->taps.push_back({key, {move, {}}});
    // The bar makes its slots when it is created: found by name when the key goes down.
    Engine::SceneObject* bar = &p.props.actionPropBar->Object();
    const Engine::Key digits[] = {Engine::Key::Digit1, Engine::Key::Digit2, Engine::Key::Digit3,
                                  Engine::Key::Digit4, Engine::Key::Digit5, Engine::Key::Digit6};
    for (int i = 0; i < 6; ++i) keys->taps.push_back({digits[i], {bar, "ActionPropSlot" + std::to_string(i)}});
  });
  return out;
}

}  // namespace Scenes::Fight
