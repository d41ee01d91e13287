// The action prop bar, shown with the move button.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script::Prop {
class ActionPropBar;
}

namespace Scenes::Fight {

struct PropBar {
  Script::Prop::ActionPropBar* actionPropBar = nullptr;
};

PropBar BuildPropBar(FightBuild& b);

}  // namespace Scenes::Fight
