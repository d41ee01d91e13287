// FightParts: everything the builders of the fight scene made, one member per builder, in the
// order they run (which is the order of creation, updates and drawing). BuildFight runs them and
// then their links; the game's scene 3 and the fight tests are built by it alike.
#pragma once
#include "Assets/Scenes/Fight/Board.h"
#include "Assets/Scenes/Fight/BuffRow.h"
#include "Assets/Scenes/Fight/EventPanel.h"
#include "Assets/Scenes/Fight/ExplainPanel.h"
#include "Assets/Scenes/Fight/FightFeedback.h"
#include "Assets/Scenes/Fight/FightManagers.h"
#include "Assets/Scenes/Fight/FightSettings.h"
#include "Assets/Scenes/Fight/FightSounds.h"
#include "Assets/Scenes/Fight/FightWorld.h"
#include "Assets/Scenes/Fight/GuidePanel.h"
#include "Assets/Scenes/Fight/HintPopup.h"
#include "Assets/Scenes/Fight/MaxPanel.h"
#include "Assets/Scenes/Fight/MoveButton.h"
#include "Assets/Scenes/Fight/OutcomePanels.h"
#include "Assets/Scenes/Fight/PropBar.h"
#include "Assets/Scenes/Fight/ShopPanel.h"
#include "Assets/Scenes/Fight/TopBar.h"
#include "Assets/Scenes/Fight/UpgradePanel.h"
#include "Assets/Scenes/Fight/UpgradeVideo.h"

namespace Scenes::Fight {

struct FightParts {
  FightWorld world;
  TopBar topBar;
  BuffRow buffs;
  Board board;
  UpgradePanel upgrade;
  MaxPanel max;
  EventPanel event;
  ExplainPanel explain;
  PropBar props;
  MoveButton moveButton;
  HintPopup hint;
  UpgradeVideo video;
  GuidePanel guide;
  ShopPanel shop;
  OutcomePanels outcome;
  FightSettings settings;
  FightSounds sounds;
  FightManagers managers;
  FightFeedback feedback;
};

struct FightOptions {
  // Without the set-up nothing fills the board or brings an enemy when the scene starts: tests
  // that place their own slot values and enemies build the fight this way.
  bool setUp = true;
};

// Builds the whole fight into a scene that is being built (creation callbacks run after it).
FightParts BuildFight(Engine::Scene& scene, const FightOptions& options = {});

}  // namespace Scenes::Fight
