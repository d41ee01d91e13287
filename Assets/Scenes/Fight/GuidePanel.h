// The first-fight guide: three pages over the fight world, each beside what it explains (the
// fighter's attribute, the enemy's countdown, the board). It sits below the shop, reward and
// outcome panels and leaves the board, the prop bar and the move button free.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script::Guide {
class FightGuide;
}

namespace Scenes::Fight {

struct GuidePanel {
  // Show() opens it again on demand (say, from the settings panel, once that panel is closed).
  Script::Guide::FightGuide* guide = nullptr;
};

GuidePanel BuildGuidePanel(FightBuild& b);

}  // namespace Scenes::Fight
