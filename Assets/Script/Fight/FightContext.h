// FightContext: the fight's managers, one of each, found once when the fight scene is built. It
// is what the kinds (slot values, props, board events) and their factories are given, in place of
// a list of references each: a kind reaches the fight through it and nothing else.
//
// It holds weak references only (a manager destroyed reads null) and knows the managers by name
// alone, so whatever includes it pulls in none of them. FightContextHolder keeps the scene's one
// context; FightContext::Of finds it.
#pragma once
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Scene.h"

namespace Script {
class Player;
class EnemyBar;
class LevelMgr;
class OptionsUIMgr;
}  // namespace Script
namespace Script::MoveTable {
class Rucksack;
}
namespace Script::MoveTable::GameEvents {
class GameEventBar;
}
namespace Script::Buff {
class BuffBar;
}
namespace Script::Equip {
class EquipmentBar;
}
namespace Script::Prop {
class ActionPropBar;
class ShowPropBar;
}  // namespace Script::Prop

namespace Script {

struct FightContext {
  Engine::Ref<Player> player;
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<MoveTable::Rucksack> rucksack;
  Engine::Ref<Buff::BuffBar> buffBar;
  Engine::Ref<Equip::EquipmentBar> equipmentBar;
  Engine::Ref<MoveTable::GameEvents::GameEventBar> gameEventBar;
  Engine::Ref<Prop::ActionPropBar> actionPropBar;
  Engine::Ref<Prop::ShowPropBar> showPropBar;
  Engine::Ref<LevelMgr> levelMgr;
  Engine::Ref<OptionsUIMgr> optionsUIMgr;

  // The names of the managers that are not there (empty when the fight has them all).
  std::vector<std::string> Missing() const {
    std::vector<std::string> out;
    auto need = [&out](bool there, const char* name) {
      if (!there) out.emplace_back(name);
    };
    need(static_cast<bool>(player), "Player");
    need(static_cast<bool>(enemyBar), "EnemyBar");
    need(static_cast<bool>(rucksack), "Rucksack");
    need(static_cast<bool>(buffBar), "BuffBar");
    need(static_cast<bool>(equipmentBar), "EquipmentBar");
    need(static_cast<bool>(gameEventBar), "GameEventBar");
    need(static_cast<bool>(actionPropBar), "ActionPropBar");
    need(static_cast<bool>(showPropBar), "ShowPropBar");
    need(static_cast<bool>(levelMgr), "LevelMgr");
    need(static_cast<bool>(optionsUIMgr), "OptionsUIMgr");
    return out;
  }

  // The context of the fight scene `scene` belongs to; an empty one outside a fight scene.
  static FightContext Of(Engine::Scene& scene);
};

// Sets `field` from the context when the scene has left it unset: a manager's references to the
// others come from the context unless a scene (a test's, say) gives its own.
template <class T>
void Adopt(Engine::Ref<T>& field, const Engine::Ref<T>& from) {
  if (!field) field = from;
}

// Carries the scene's context on the fight's root object; the scene's builder makes it.
class FightContextHolder : public Engine::Component {
 public:
  FightContext context;
};

inline FightContext FightContext::Of(Engine::Scene& scene) {
  FightContextHolder* holder = scene.FindComponent<FightContextHolder>();
  return holder ? holder->context : FightContext{};
}

}  // namespace Script
