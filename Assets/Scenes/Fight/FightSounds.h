// The fight's sounds, on one object of their own.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"
#include "Engine/Media.h"

namespace Scenes::Fight {

struct FightSounds {
  Engine::SoundSource* step = nullptr;            // the marker's every step
  Engine::SoundSource* attack = nullptr;          // either side's hit
  Engine::SoundSource* move = nullptr;            // either side's walk
  Engine::SoundSource* upgrade = nullptr;         // a slot upgraded on the panel
  Engine::SoundSource* fighterUpgrade = nullptr;  // the fighter's attribute raised (the same clip)
};

FightSounds BuildFightSounds(FightBuild& b);

}  // namespace Scenes::Fight
