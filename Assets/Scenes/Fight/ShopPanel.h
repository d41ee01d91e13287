// The shop and level reward panel (`ShowPropBar`), opened over everything.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script::Prop {
class ShowPropBar;
}

namespace Scenes::Fight {

struct ShopPanel {
  Script::Prop::ShowPropBar* showPropBar = nullptr;
};

ShopPanel BuildShopPanel(FightBuild& b);

}  // namespace Scenes::Fight
