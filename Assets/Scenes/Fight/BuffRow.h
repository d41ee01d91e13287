// The buff bar: one row of buff icons from the left, under the fight world.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script::Buff {
class BuffBar;
}

namespace Scenes::Fight {

struct BuffRow {
  Script::Buff::BuffBar* buffBar = nullptr;
};

BuffRow BuildBuffRow(FightBuild& b);

}  // namespace Scenes::Fight
