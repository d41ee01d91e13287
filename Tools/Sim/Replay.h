// Replay: a recorded run played again on a fresh headless game of the real scenes: the starting
// save it needs (the world, the equipment levels), the recording handed to the fight, and frames
// stepped until the fight says it has come to its end (or stopped short). The records must be the
// ones the run was made with; other records are refused before anything is played.
#pragma once
#include <string>

#include "Assets/Script/Records/RunRecords.h"
#include "Engine/Assets.h"

namespace Tools::Sim {

struct ReplayReport {
  bool played = false;  // false: refused before playing (see problem)
  std::string problem;
  Script::Records::PlaybackResult result;
  Script::Records::EndState recorded;
  // The lines ringfight-sim --replay prints.
  std::string Text() const;
};

ReplayReport PlayRecording(Engine::AssetStore& assets, const Script::Records::Recording& recording);

}  // namespace Tools::Sim
