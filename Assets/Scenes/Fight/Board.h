// The board: a ring of cells that the board makes as its children at creation, laid out three
// rows of seven from the top-left cell's centre.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script::MoveTable {
class Rucksack;
}

namespace Scenes::Fight {

struct Board {
  Script::MoveTable::Rucksack* rucksack = nullptr;
};

Board BuildBoard(FightBuild& b);

}  // namespace Scenes::Fight
