// The top bar: the fighter's money on the left and its attribute on the right; below the
// money, the world and the level within it.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"
#include "Engine/Widgets.h"

namespace Script {
class TextUI;
}

namespace Scenes::Fight {

struct TopBar {
  Script::TextUI* moneyText = nullptr;
  Script::TextUI* attributeText = nullptr;  // follows the fighter's attribute by itself
  Engine::TextLabel* levelText = nullptr;   // "世界1 关卡3/8", follows the level flow
};

TopBar BuildTopBar(FightBuild& b);

}  // namespace Scenes::Fight
