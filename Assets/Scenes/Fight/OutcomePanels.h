// The outcome panels (`OptionsUIMgr`): the fight screen's settings button, the panel shared by the
// settings and the defeat, and the win panel, both over everything. The manager itself is made
// with the managers.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"
#include "Engine/Widgets.h"

namespace Scenes::Fight {

struct OutcomePanels {
  Engine::Button* setupButton = nullptr;
  Engine::SceneObject* losePanel = nullptr;
  Engine::SceneObject* winPanel = nullptr;
};

OutcomePanels BuildOutcomePanels(FightBuild& b);

}  // namespace Scenes::Fight
