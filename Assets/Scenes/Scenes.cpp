/*
 * Ties each scene index to the function that builds its content, and fills the asset store with
 * the templates those scenes copy.
 */
#include "Assets/Scenes/Scenes.h"

#include "Assets/Script/SceneIndex.h"
#include "Assets/Script/Settings/GameSettings.h"

namespace Scenes {

void RegisterTemplates(Engine::AssetStore& assets) {
  RegisterFightTemplates(assets);
  RegisterSelectTemplates(assets);
}

// Templates go in before the builders are registered, so a builder that looks one up by path, as
// the select scene does for its equipment row, finds it there.
void RegisterAll(Engine::Game& game) {
  RegisterTemplates(game.Assets());
  game.RegisterScene(Script::StartScene, BuildStartScene);
  game.RegisterScene(Script::SelectScene, BuildSelectScene);
  game.RegisterScene(Script::LoadingScene, BuildLoadingScene);
  game.RegisterScene(Script::FightScene, BuildFightScene);
  game.RegisterScene(Script::HistoryScene, BuildHistoryScene);
  // The player's settings (volumes, speed, language) hold from the first frame on.
  Script::Settings::GameSettings::Of(game).Apply();
}

}  // namespace Scenes
