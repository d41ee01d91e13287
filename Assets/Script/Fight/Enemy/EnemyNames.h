// The enemies' names, by the figure template an enemy record names ("Enemy/Slime", or the
// template's own name "Slime"). The game's
// own names are Chinese; the English ones are in the texts of that language.
#pragma once
#include <string>

namespace Script {

// The name of the enemy drawn by that template; "敌人" for a figure with no name of its own.
std::string EnemyNameOf(const std::string& templatePath);

}  // namespace Script
