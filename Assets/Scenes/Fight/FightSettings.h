// The fight's settings: the settings panel, opened by a gear at the corner of the shared
// settings and defeat panel, and the fight's keys (Space or Enter the move button, 1 to 6 the
// prop slots, Escape the settings panel or the close of the panel on top).
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"
#include "Assets/Scenes/SettingsPanel.h"

namespace Scenes::Fight {

struct OutcomePanels;

struct FightSettings {
  SettingsPanel panel;
  Engine::Button* openButton = nullptr;  // the gear on the shared panel
};

// Call after the outcome panels: the settings lie over them.
FightSettings BuildFightSettings(FightBuild& b, const OutcomePanels& outcome);

}  // namespace Scenes::Fight
