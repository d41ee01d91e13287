// The move button at the bottom of the screen; the fight set-up shows it when the first turn begins.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script::MoveTable {
class MoveTableButton;
}

namespace Scenes::Fight {

struct MoveButton {
  Script::MoveTable::MoveTableButton* moveTableButton = nullptr;
};

MoveButton BuildMoveButton(FightBuild& b);

}  // namespace Scenes::Fight
