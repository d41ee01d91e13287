#include "Assets/Scenes/Scenes.h"

namespace Scenes {

void RegisterTemplates(Engine::AssetStore&) {}

void RegisterAll(Engine::Game& game) {
  RegisterTemplates(game.Assets());
  game.RegisterScene(0, BuildStartScene);
  game.RegisterScene(1, BuildSelectScene);
}

}  // namespace Scenes
