// The outcome panels (`OptionsUIMgr`): the lose panel, which is also the settings panel, and the
// win panel, both over everything. The manager itself is made with the managers.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Scenes::Fight {

struct OutcomePanels {
  Engine::SceneObject* losePanel = nullptr;
  Engine::SceneObject* winPanel = nullptr;
};

OutcomePanels BuildOutcomePanels(FightBuild& b);

}  // namespace Scenes::Fight
