#include "Assets/Scenes/Scenes.h"

#include "Assets/Script/Settings/GameSettings.h"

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
  // The player's settings (volumes, speed, language) hold from the first frame on.
  Script::Settings::GameSettings::Apply(game);
}

}  // namespace Scenes
