// The fight world: the world's own backdrop, the fighter with its attack marker and attribute label on the
// left, and the enemy side on the right (its anchor and attack marker; the enemy side's
// component is made with the managers).
#pragma once
#include <string>

#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script {
class TextUI;
}

namespace Scenes::Fight {

struct FightWorld {
  Engine::SceneObject* fighter = nullptr;
  Engine::SceneObject* playerAttackPosition = nullptr;
  Engine::SceneObject* playerAttribute = nullptr;
  Script::TextUI* attributeText = nullptr;
  Engine::SceneObject* enemySide = nullptr;  // "EnemyBar"
  Engine::SceneObject* enemyPosition = nullptr;
  Engine::SceneObject* enemyAttackPosition = nullptr;
};

// The backdrop of a world's fights; the arena's for a number that is no world.
std::string BackdropOf(int world);

FightWorld BuildFightWorld(FightBuild& b);

}  // namespace Scenes::Fight
