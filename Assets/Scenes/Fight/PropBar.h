// The action prop bar, shown with the move button: a row of six slots between the panel strip
// and the move button, and the explanation that a long press on a prop shows in the strip.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"
#include "Engine/Widgets.h"

namespace Script::Prop {
class ActionPropBar;
}

namespace Scenes::Fight {

struct PropBar {
  Script::Prop::ActionPropBar* actionPropBar = nullptr;
  Engine::SceneObject* explainUI = nullptr;
};

PropBar BuildPropBar(FightBuild& b);

}  // namespace Scenes::Fight
