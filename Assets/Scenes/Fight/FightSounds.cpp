/*
 * Creates the fight's sound sources under one object and hands them to the scripts through a link
 * callback; the player and the enemy bar share the attack and move sources.
 */
#include "Assets/Scenes/Fight/FightSounds.h"

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/UpgradeUI.h"
#include "Assets/Script/Fight/Player.h"

namespace Scenes::Fight {

FightSounds BuildFightSounds(FightBuild& b) {
  Engine::SceneObject* sounds = b.scene.CreateObject("Sounds");
  FightSounds s;
  s.step = AddSound(sounds, "Step", "Audio/step.wav");
  s.attack = AddSound(sounds, "Attack", "Audio/attack.wav");
  s.move = AddSound(sounds, "Move", "Audio/move.wav");
  s.upgrade = AddSound(sounds, "Upgrade", "Audio/upgrade.wav");
  // Plays the same clip as the slot upgrade but is a separate source, so Player and UpgradeUI each
  // hold their own.
  s.fighterUpgrade = AddSound(sounds, "FighterUpgrade", "Audio/upgrade.wav");

  // The pointers are captured by value, as the local s is gone once this function returns.
  b.Link([s](const FightParts& p) {
    Script::Player* player = p.managers.player;
    player->attackSound = s.attack;
    player->moveSound = s.move;
    player->upgradeSound = s.fighterUpgrade;
    p.managers.enemyBar->attackSound = s.attack;
    p.managers.enemyBar->moveSound = s.move;
    p.board.rucksack->moveTableSource = s.step;
    p.upgrade.upgradeUI->upgradeSource = s.upgrade;
  });
  return s;
}

}  // namespace Scenes::Fight
