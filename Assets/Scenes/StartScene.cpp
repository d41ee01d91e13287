// Scene 0: goes on to scene 1 at once.
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"

namespace Scenes {

namespace {
class GoToSelect : public Engine::Component {
 public:
  void OnStart() override { GetGame().LoadScene(1); }
};
}  // namespace

void BuildStartScene(Engine::Scene& scene) {
  Engine::SceneObject* boot = scene.CreateObject("Boot");
  boot->AddComponent<GoToSelect>();
}

}  // namespace Scenes
