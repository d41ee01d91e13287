// The slot upgrade panel in the strip under the board: now -> next, the price, upgrade and close.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script::MoveTable {
class UpgradeUI;
}

namespace Scenes::Fight {

struct UpgradePanel {
  Script::MoveTable::UpgradeUI* upgradeUI = nullptr;
};

UpgradePanel BuildUpgradePanel(FightBuild& b);

}  // namespace Scenes::Fight
