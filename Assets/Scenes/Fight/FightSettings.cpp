#include "Assets/Scenes/Fight/FightSettings.h"

#include <string>

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/KeyCaps.h"
#include "Assets/Script/Fight/Guide/FightGuide.h"
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/Reward.h"
#include "Assets/Script/Settings/KeyControls.h"
#include "Assets/Script/Settings/SettingsUI.h"

namespace Scenes::Fight {

namespace {

// The keys of the fight's own buttons and panels (the settings panel has its own), and the
// entries the arrow keys move between, the panel on top first.
void AddFightKeys(Script::Settings::KeyControls& keys, Engine::SceneObject* canvas) {
  using Engine::Key;
  // Escape: the shop's leave, the shared panel's close ("继续战斗") in its settings state (the
  // defeat has none), the board's panels.
  BindClose(keys, canvas, "ShowPropBar/CloseButton");
  BindClose(keys, canvas, "LosePanel/HideUIButton");
  for (const char* close : {"UpgradeUI/Close", "GameEventUI/Close", "MaxUI/Close"})
    BindClose(keys, canvas, close, CapPlace::Left);
  AddKeyCap(canvas->Find("SetupButton"), "Esc");
  BindKey(keys, Key::U, canvas, "UpgradeUI/UpgradeButton", "U");
  BindKey(keys, Key::R, canvas, "LosePanel/ReStartButton", "R");
  BindKey(keys, Key::V, canvas, "LosePanel/ReviveButton", "V");
  BindKey(keys, Key::M, canvas, "LosePanel/ReturnButton", "M");
  BindKey(keys, Key::G, canvas, "LosePanel/SettingsButton", "G", CapPlace::Below);
  BindKey(keys, Key::N, canvas, "WinPanel/NextWorldButton", "N");
  // The guide's next page: N too (the guide leaves the move button in reach, and the win panel,
  // which covers the guide, takes N first).
  const char* pages[] = {"FightGuide/Attribute", "FightGuide/Enemy", "FightGuide/Board"};
  for (const char* page : pages) BindKey(keys, Key::N, canvas, page, "N");
  BindKey(keys, Key::M, canvas, "WinPanel/ReturnButton", "M");
  // The shop's offers (1 to 3 for money, Q, W, E for a video) and the reward's entries (1 to 3).
  if (Engine::SceneObject* entries = canvas->Find("ShowPropBar/Context")) {
    BindEntryKeys(keys, entries, "BuyButton", {Key::Digit1, Key::Digit2, Key::Digit3}, {"1", "2", "3"});
    BindEntryKeys(keys, entries, "ADBuyButton", {Key::Q, Key::W, Key::E}, {"Q", "W", "E"});
    BindEntryKeys(keys, entries, "", {Key::Digit1, Key::Digit2, Key::Digit3}, {"1", "2", "3"}, "PropExplain");
  }

  auto isReward = [](const Engine::SceneObject& o) { return o.GetComponent<Script::Prop::Reward>() != nullptr; };
  for (const char* panel : {"LosePanel", "WinPanel"}) keys.focusGroups.push_back({{canvas, panel}, {}, {}});
  keys.focusGroups.push_back({{canvas, "ShowPropBar"}, {}, isReward});
  std::vector<Script::Settings::KeyControls::Target> turn;
  for (const char* page : pages) turn.push_back({canvas, page});
  turn.push_back({canvas, "MoveTableButton"});
  for (int i = 0; i < 6; ++i) turn.push_back({canvas, "ActionPropBar/ActionPropSlot" + std::to_string(i)});
  for (const char* button :
       {"UpgradeUI/UpgradeButton", "UpgradeUI/Close", "GameEventUI/Close", "MaxUI/Close", "SetupButton"})
    turn.push_back({canvas, button});
  keys.focusGroups.push_back({{canvas, {}}, turn, {}});
}

}  // namespace

FightSettings BuildFightSettings(FightBuild& b, const OutcomePanels& outcome) {
  FightSettings out;
  out.panel = BuildSettingsPanel(b.canvas);
  // The shared panel is 420 pixels square around its centre; the gear sits in its top right corner.
  out.openButton = AddSettingsButton(outcome.losePanel, "SettingsButton", {170, -170, 0}, out.panel);

  Script::Settings::KeyControls* keys = out.panel.keys;
  AddFightKeys(*keys, b.canvas);
  keys->settingsButton = {&outcome.setupButton->Object(), {}};
  Script::Settings::SettingsUI* ui = out.panel.ui;
  b.Link([keys, ui](const FightParts& p) {
    ui->guide = p.guide.guide;
    ui->options = p.managers.optionsUIMgr;
    Engine::SceneObject* move = &p.moveButton.moveTableButton->Object();
    BindKey(*keys, Engine::Key::Space, move, "", "Space");
    keys->taps.push_back({Engine::Key::Enter, {move, {}}});
    // The bar makes its slots when it is created: found by name when the key goes down.
    Engine::SceneObject* bar = &p.props.actionPropBar->Object();
    const Engine::Key digits[] = {Engine::Key::Digit1, Engine::Key::Digit2, Engine::Key::Digit3,
                                  Engine::Key::Digit4, Engine::Key::Digit5, Engine::Key::Digit6};
    for (int i = 0; i < 6; ++i) keys->taps.push_back({digits[i], {bar, "ActionPropSlot" + std::to_string(i)}});
    BindEntryKeys(*keys, bar, "", {}, {"1", "2", "3", "4", "5", "6"});
  });
  return out;
}

}  // namespace Scenes::Fight
