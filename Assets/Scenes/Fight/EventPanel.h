// The board event panel in the strip under the board: what the event under the marker does.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script::MoveTable {
class GameEventUI;
}

namespace Scenes::Fight {

struct EventPanel {
  Script::MoveTable::GameEventUI* gameEventUI = nullptr;
};

EventPanel BuildEventPanel(FightBuild& b);

}  // namespace Scenes::Fight
