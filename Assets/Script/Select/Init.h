// Init: the world-select screen of scene 1. Pages through the worlds unlocked so far, one
// picture a world, shows the banked world money and enters the world on display. With a run in
// progress it never shows the selection: it passes straight on to the loading screen and the
// fight resumes that run.
#pragma once
#include <vector>

#include "Assets/Script/SceneIndex.h"
#include "Engine/Assets.h"
#include "Engine/Component.h"
#include "Engine/Widgets.h"

namespace Script::Select {

class Init : public Engine::Component {
 public:
  static constexpr int MinWorld = 1;
  static constexpr int LoadingScene = Script::LoadingScene;

  Engine::Ref<Engine::Image> image;        // the picture of the world on display
  std::vector<Engine::Picture> sprites;    // [w - 1] for world w
  Engine::Ref<Engine::SceneObject> black;  // full-screen cover, shown when the scene opens
  Engine::Ref<Engine::SceneObject> panel;  // the selection
  Engine::Ref<Engine::SceneObject> leftButton;
  Engine::Ref<Engine::SceneObject> rightButton;
  Engine::Ref<Engine::TextLabel> worldMoneyText;

  void OnCreate() override;
  void OnStart() override;

  void Left();
  void Right();
  void EnterWorld();
  // Enters that world, whether or not it is the one on display (the daily run's world).
  void EnterWorld(int world);

  int NowWorld() const { return _nowWorld; }
  int MaxWorld() const { return _maxWorld; }

 private:
  void CheckLeftAndRightButton();
  void ChangeSprite(int num);
  void LoadLoadingScene();

  int _nowWorld = MinWorld;
  int _maxWorld = MinWorld;
  int _worldMoney = 0;
  bool _leaving = false;  // scene 2 asked for: a second press must not store another world
};

}  // namespace Script::Select
