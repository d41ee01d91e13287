// SceneIndex: the game's scenes by the index they are registered and loaded under. Every
// load of a scene names it from here.
#pragma once

namespace Script {

// Plain (not scoped) so a value passes straight to the engine's scene calls, which take an int.
enum SceneIndex : int {
  StartScene = 0,    // the rewarded-ad manager, which survives every change; goes on at once
  SelectScene = 1,   // the world-select and equipment screens
  LoadingScene = 2,  // the loading screen, before every fight
  FightScene = 3,    // the fight
  HistoryScene = 4,  // the runs played, their figures and recordings
};

}  // namespace Script
