// The top bar: the fighter's money on the left and its attribute on the right.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script {
class TextUI;
}

namespace Scenes::Fight {

struct TopBar {
  Script::TextUI* moneyText = nullptr;
  Script::TextUI* attributeText = nullptr;  // follows the fighter's attribute by itself
};

TopBar BuildTopBar(FightBuild& b);

}  // namespace Scenes::Fight
