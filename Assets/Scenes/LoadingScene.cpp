// Scene 2: the loading screen between the world select (or an outcome panel) and the fight: the
// title artwork, the progress bar and its text, which turns into the tap prompt once the fight is
// ready. A tap anywhere lets the fight in.
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/SceneLoad/LoadingScreen.h"

namespace Scenes {

void BuildLoadingScene(Engine::Scene& scene) {
  const Engine::Color gold = Engine::Color::FromBytes(255, 214, 90);
  const Engine::Color soft = Engine::Color::FromBytes(210, 220, 255);
  Engine::SceneObject* canvas = AddCanvas(scene);
  AddImage(canvas, "Background", "Art/Select/select_bg.svg", {270, 480, 0}, {540, 960});
  AddImage(canvas, "Title", "Art/Select/title_idle_1.svg", {270, 330, 0}, {220, 220});
  AddLabel(canvas, "TitleText", "Ring Fight", {270, 470, 0}, {500, 70}, 54, gold);

  Engine::Image* barBack = AddImage(canvas, "ProgressBar", "Art/Loading/bar_bg.svg", {270, 700, 0}, {440, 36});
  Engine::Image* fill = AddImage(&barBack->Object(), "Fill", "Art/Loading/bar_fill.svg", {0, 0, 0}, {440, 36});
  fill->fillAmount = 0;
  auto* bar = barBack->Object().AddComponent<Engine::ProgressBar>();
  bar->fill = fill;
  Engine::TextLabel* text = AddLabel(canvas, "LoadingText", "", {270, 760, 0}, {460, 50}, 30, soft);

  auto* loading = scene.CreateObject("LoadingScreen")->AddComponent<Script::SceneLoad::LoadingScreen>();
  loading->progressBar = bar;
  loading->loadingText = text;
}

}  // namespace Scenes
