/*
 * Creates the fight's manager components, most on children of a "Fight" root, and gathers them
 * with the bars of other builders into one FightContext. The gathering searches the whole scene by
 * type, so it is put off to a link, when every builder has added its part. A component that is
 * missing or doubled is logged and left null in the context.
 */
#include "Assets/Scenes/Fight/FightManagers.h"

#include <functional>
#include <string>
#include <vector>

#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Equip/EquipmentBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/FightInit.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/RunSnapshot.h"
#include "Engine/Log.h"

namespace Scenes::Fight {

namespace {

// Visits an object before its children, depth first. The visitor must not add or remove children,
// since the loop is walking them.
void Collect(Engine::SceneObject& object, const std::function<void(Engine::SceneObject&)>& visit) {
  visit(object);
  for (Engine::SceneObject* child : object.Children()) Collect(*child, visit);
}

// The one component of type T in the scene; an error names the type when there is none or more.
template <class T>
T* TheOne(Engine::Scene& scene, const char* name) {
  std::vector<T*> found;
  for (Engine::SceneObject* root : scene.Roots())
    Collect(*root, [&found](Engine::SceneObject& o) {
      // Takes at most one component from each object, so a count above one means that several
      // objects carry the type.
      if (auto* c = o.GetComponent<T>()) found.push_back(c);
    });
  if (found.size() != 1)
    Engine::Log::Error("FightContext: the fight scene holds " + std::to_string(found.size()) + " " + name +
                       "; it needs exactly one");
  // With two found, neither is picked: the caller gets null, just as with none, and the build goes
  // on after the logged error.
  return found.size() == 1 ? found[0] : nullptr;
}

}  // namespace

// Walks the scene once for each field, so it has to run after all the builders; called earlier, it
// would log errors and leave null the parts not made yet. The names passed along serve only the
// error text.
Script::FightContext FindFightContext(Engine::Scene& scene) {
  Script::FightContext c;
  c.player = TheOne<Script::Player>(scene, "Player");
  c.enemyBar = TheOne<Script::EnemyBar>(scene, "EnemyBar");
  c.rucksack = TheOne<Script::MoveTable::Rucksack>(scene, "Rucksack");
  c.buffBar = TheOne<Script::Buff::BuffBar>(scene, "BuffBar");
  c.equipmentBar = TheOne<Script::Equip::EquipmentBar>(scene, "EquipmentBar");
  c.gameEventBar = TheOne<Script::MoveTable::GameEvents::GameEventBar>(scene, "GameEventBar");
  c.actionPropBar = TheOne<Script::Prop::ActionPropBar>(scene, "ActionPropBar");
  c.showPropBar = TheOne<Script::Prop::ShowPropBar>(scene, "ShowPropBar");
  c.levelMgr = TheOne<Script::LevelMgr>(scene, "LevelMgr");
  c.optionsUIMgr = TheOne<Script::OptionsUIMgr>(scene, "OptionsUIMgr");
  return c;
}

FightManagers BuildFightManagers(FightBuild& b, Engine::SceneObject* enemySide) {
  Engine::SceneObject* root = b.scene.CreateObject("Fight");
  FightManagers m;
  m.player = root->CreateChild("Player")->AddComponent<Script::Player>();
  // Sits on the object handed in by the caller, not under the "Fight" root; the search by type
  // finds it there all the same.
  m.enemyBar = enemySide->AddComponent<Script::EnemyBar>();
  m.equipmentBar = root->CreateChild("EquipmentBar")->AddComponent<Script::Equip::EquipmentBar>();
  m.gameEventBar = root->CreateChild("GameEventBar")->AddComponent<Script::MoveTable::GameEvents::GameEventBar>();
  m.levelMgr = root->CreateChild("LevelMgr")->AddComponent<Script::LevelMgr>();
  m.optionsUIMgr = root->CreateChild("OptionsUIMgr")->AddComponent<Script::OptionsUIMgr>();
  m.fightInit = root->CreateChild("FightInit")->AddComponent<Script::FightInit>();
  m.fightInit->slotValueTemplate = b.assets.FindTemplate(kSlotValueTemplatePath);
  // Keeps the run as it stands at every turn and panel, for a start that resumes it.
  root->CreateChild("RunSnapshot")->AddComponent<Script::RunSnapshot>();

  // The fight's one context: each manager found by type, once every builder has made its part.
  Script::FightContextHolder* holder = root->AddComponent<Script::FightContextHolder>();
  // Captures the scene itself, not the builder `b`, and the holder by pointer, so nothing here
  // hangs on this function's locals. The parts argument goes unused because the lookup is by type.
  b.Link([holder, &scene = b.scene](const FightParts&) { holder->context = FindFightContext(scene); });
  return m;
}

}  // namespace Scenes::Fight
