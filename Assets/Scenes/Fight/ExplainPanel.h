// The slot explanation, shown while a slot value is held down; drawn over the other panels of the
// strip under the board.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"
#include "Engine/Widgets.h"

namespace Scenes::Fight {

struct ExplainPanel {
  Engine::SceneObject* panel = nullptr;
  Engine::TextLabel* explainText = nullptr;
  Engine::SceneObject* note = nullptr;
  Engine::TextLabel* noteText = nullptr;
};

ExplainPanel BuildExplainPanel(FightBuild& b);

}  // namespace Scenes::Fight
