// WorldInfo: what the world select tells of the worlds beside the paging. The world on display
// has its name over its picture, and a long press on the picture names its levels' enemies and
// the world money its run can earn. While the highest open world is on display and another
// world follows, that locked world shows with a lock and what opens it; the paging stays as it
// is (no arrow leads to a locked world).
#pragma once
#include <string>

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Widgets.h"

namespace Script::Select {

class Init;

class WorldInfo : public Engine::Component {
 public:
  Engine::Ref<Init> init;
  Engine::Ref<Engine::TextLabel> nameText;  // "世界1 草原"
  Engine::Ref<Engine::SceneObject> locked;  // the next world's lock, shown while it is locked
  Engine::Ref<Engine::TextLabel> lockedText;

  // The world's name ("草原"); "" for a number that is no world of the game.
  static std::string NameOf(int world);
  // The world on display: its name, its levels with their enemies and its world money.
  std::string Explain() const;
  // The world after the highest open one, while it is locked: name, what opens it and the rest;
  // "" when every world is open.
  std::string ExplainLocked() const;
  // The world a lock is shown for, or 0.
  int LockedWorld() const;

  void OnUpdate(float deltaTime) override;

 private:
  std::string Describe(int world) const;
  void Show();

  int _shownWorld = -1;
  int _shownMax = -1;
};

}  // namespace Script::Select
