// The game's scenes by index and the templates loaded by path.
#pragma once
#include "Engine/Game.h"

namespace Scenes {

// Registers scenes 0 to 3 and every template the game loads by path.
void RegisterAll(Engine::Game& game);
void RegisterTemplates(Engine::AssetStore& assets);

void BuildStartScene(Engine::Scene& scene);   // 0
void BuildSelectScene(Engine::Scene& scene);  // 1

}  // namespace Scenes
