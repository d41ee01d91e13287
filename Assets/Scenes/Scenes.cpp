#include "Assets/Scenes/Scenes.h"

namespace Scenes {

void RegisterTemplates(Engine::AssetStore& assets) {
  RegisterFightTemplates(assets);
  RegisterSelectTemplates(assets);
}

void RegisterAll(Engine::Game& game) {
  RegisterTemplates(game.Assets());
  game.RegisterScene(0, BuildStartScene);
  game.RegisterScene(1, BuildSelectScene);
  game.RegisterScene(2, BuildLoadingScene);
  game.RegisterScene(3, BuildFightScene);
}

}  // namespace Scenes
