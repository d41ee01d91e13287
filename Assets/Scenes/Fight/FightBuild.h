// FightBuild: what every builder of the fight scene works with. It holds the scene, its asset
// store and the two roots that panels hang from (the fight world in world units, the canvas in
// pixels), and collects the links: the wiring a builder needs to do towards parts that later
// builders make. Links run once every builder has run, before any creation callback.
//
// Each builder wires what it makes: its own components' references and the references the rest
// of the fight holds to them (the managers' builder wires the managers among themselves). So a
// panel is added or changed in its own builder.
#pragma once
#include <functional>
#include <vector>

#include "Assets/Scenes/Fight/FightLayout.h"
#include "Engine/Assets.h"
#include "Engine/Scene.h"

namespace Scenes::Fight {

struct FightParts;

class FightBuild {
 public:
  explicit FightBuild(Engine::Scene& scene);
  FightBuild(const FightBuild&) = delete;
  FightBuild& operator=(const FightBuild&) = delete;

  Engine::Scene& scene;
  Engine::AssetStore& assets;
  Engine::SceneObject* const world;   // "FightWorld": the figures and the backdrop
  Engine::SceneObject* const canvas;  // "Canvas": every panel and bar

  void Link(std::function<void(const FightParts&)> link) { links_.push_back(std::move(link)); }
  void RunLinks(const FightParts& parts);

 private:
  std::vector<std::function<void(const FightParts&)>> links_;
};

}  // namespace Scenes::Fight
