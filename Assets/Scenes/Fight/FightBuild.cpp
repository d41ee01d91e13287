#include "Assets/Scenes/Fight/FightBuild.h"

#include "Assets/Scenes/SceneKit.h"
#include "Engine/Game.h"

namespace Scenes::Fight {

// The world is the first root and the canvas the second: the canvas draws over the world.
FightBuild::FightBuild(Engine::Scene& s)
    : scene(s), assets(s.GetGame().Assets()), world(s.CreateObject("FightWorld")), canvas(AddCanvas(s)) {}

void FightBuild::RunLinks(const FightParts& parts) {
  auto links = std::move(links_);
  links_.clear();
  for (auto& link : links) link(parts);
}

}  // namespace Scenes::Fight
