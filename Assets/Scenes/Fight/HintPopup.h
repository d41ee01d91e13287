// The fading hint popup over the board's second row.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script {
class TipUI;
}

namespace Scenes::Fight {

struct HintPopup {
  Script::TipUI* tipUI = nullptr;
};

HintPopup BuildHintPopup(FightBuild& b);

}  // namespace Scenes::Fight
