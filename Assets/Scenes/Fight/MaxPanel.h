// The maximum-level panel: the slot value's picture, its effect value and "Max".
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script::MoveTable {
class MaxUI;
}

namespace Scenes::Fight {

struct MaxPanel {
  Script::MoveTable::MaxUI* maxUI = nullptr;
};

MaxPanel BuildMaxPanel(FightBuild& b);

}  // namespace Scenes::Fight
