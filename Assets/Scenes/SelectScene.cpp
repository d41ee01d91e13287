// Scene 1: the world-select screen. For now a title, a hint button and the way into world 1.
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/TipUI.h"
#include "Assets/Script/KeepFileMgr.h"

namespace Scenes {

Script::TipUI* AddTipUI(Engine::SceneObject* canvas, Engine::Vec3 position) {
  Engine::SceneObject* tipObject = canvas->CreateChild("TipUI");
  tipObject->localPosition = position;
  auto* tip = tipObject->AddComponent<Script::TipUI>();
  Engine::Image* panel = AddImage(tipObject, "HintPanel", "Art/UI/hint_panel.svg", {0, 0, 0}, {360, 70});
  auto* group = panel->Object().AddComponent<Engine::OpacityGroup>();
  Engine::TextLabel* text = AddLabel(&panel->Object(), "HintText", "", {0, 0, 0}, {340, 60}, 30);
  tip->hintPanel = &panel->Object();
  tip->hintText = text;
  tip->opacityGroup = group;
  return tip;
}

void BuildSelectScene(Engine::Scene& scene) {
  Engine::SceneObject* canvas = AddCanvas(scene);
  AddImage(canvas, "Background", "Art/UI/background.svg", {270, 480, 0}, {540, 960});
  AddLabel(canvas, "Title", "Ring Fight", {270, 200, 0}, {500, 90}, 64, {1, 0.85f, 0.3f, 1});
  // Straight into a fresh run of world 1 (the loading screen of scene 2 comes in between later).
  Engine::Button* enter =
      AddButton(canvas, "EnterWorld1", "Art/UI/button.svg", "进入世界 1", {270, 420, 0}, {300, 90}, 36);
  enter->AddListener([] {
    Script::KeepFileMgr::SetWorld(1);
    Script::KeepFileMgr::IsReadFile = false;
    Engine::Game::Current()->LoadScene(3);
  });
  Script::TipUI* tip = AddTipUI(canvas, {270, 620, 0});
  Engine::Button* hint = AddButton(canvas, "HintButton", "Art/UI/button_blue.svg", "提示", {270, 760, 0}, {220, 80});
  hint->AddListener(tip, [tip] { tip->ShowHint("该格子无法升级"); });
}

}  // namespace Scenes
