/*
 * Builds a prop from a record: the record's propScript picks a maker from one static table, the
 * template is instantiated and given its picture and grade frame, and the maker adds the kind's
 * component, which then receives the stored fight context. Init must come before CreateProp,
 * because it supplies the template and the managers whose scene is used. A missing record, kind,
 * template or scene logs an error and gives null. HasKind and KindsMismatch read the same table,
 * so they answer for exactly what CreateProp can make.
 */
#include "Assets/Script/Fight/Prop/PropFactory.h"

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/DAO/MakerChecks.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/ActivateNowSlotValue.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/AddBuff.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/AllSlotValueUpgrade.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/ConcreteDice.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/FreeUpgradeSlotValue.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/PlayerAttack.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/ReduceEnemyAttack.h"
#include "Assets/Script/Fight/Prop/ConcreteActionProp/ThreeRandomDice.h"
#include "Assets/Script/Fight/Prop/Prop.h"
#include "Assets/Script/Fight/Tool/KindMakers.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace Script::Prop {

namespace {

using Maker = Prop* (*)(Engine::SceneObject&);

// Each instantiation is a plain function with the same signature, so makers of different kinds fit
// in one table of Maker pointers.
template <class Kind>
Prop* Make(Engine::SceneObject& object) {
  return object.AddComponent<Kind>();
}

// How each described kind is made, by the names of the prop kind table. One list in one place:
// kinds that registered themselves from their own files would be dropped by the linker from the
// static library.
const Tool::KindMakers<Data::PropData, Maker>& Makers() {
  // Built on the first call and kept from then on. A new kind needs an entry here as well as in
  // the prop kind table, otherwise the two disagree and KindsMismatch reports it.
  static const Tool::KindMakers<Data::PropData, Maker> makers(Data::PropKinds::Table(),
                                                              {
                                                                  {"ActivateNowSlotValue", &Make<ActivateNowSlotValue>},
                                                                  {"AddBuff", &Make<AddBuff>},
                                                                  {"AllSlotValueUpgrade", &Make<AllSlotValueUpgrade>},
                                                                  {"ConcreteDice", &Make<ConcreteDice>},
                                                                  {"FreeUpgradeSlotValue", &Make<FreeUpgradeSlotValue>},
                                                                  {"PlayerAttack", &Make<PlayerAttack>},
                                                                  {"ReduceEnemyAttack", &Make<ReduceEnemyAttack>},
                                                                  {"ThreeRandomDice", &Make<ThreeRandomDice>},
                                                              });
  return makers;
}

// The template's "Icon" child shows the prop's picture; a template without one shows it itself.
Engine::Image* IconOf(Engine::SceneObject& object) {
  // An "Icon" child that has no Image falls through to the object's own, and one is added if that
  // is missing too.
  if (Engine::SceneObject* icon = object.Find("Icon"))
    if (auto* image = icon->GetComponent<Engine::Image>()) return image;
  auto* image = object.GetComponent<Engine::Image>();
  return image ? image : object.AddComponent<Engine::Image>();
}

}  // namespace

bool PropFactory::HasKind(std::string_view name) { return Makers().Find(name) != nullptr; }

std::string PropFactory::KindsMismatch() { return Makers().Mismatch(); }

namespace {
// The data check asks every family of kinds whether its makers and its table agree.
const bool RegisteredForTheDataCheck = DAO::RegisterMakerCheck(&PropFactory::KindsMismatch);
}  // namespace

void PropFactory::Init(const Engine::Template* propTemplate, MoveTable::Rucksack* rucksack, EnemyBar* enemyBar,
                       Buff::BuffBar* buffBar) {
  // The scene's context is only the starting point: the arguments overwrite it, even when they are
  // null. The fighter is the exception, taken from the enemy bar only when the scene's context has
  // none.
  FightContext fight = enemyBar ? FightContext::Of(enemyBar->GetScene()) : FightContext{};
  fight.rucksack = rucksack;
  fight.enemyBar = enemyBar;
  fight.buffBar = buffBar;
  if (enemyBar) {
    fight.actionPropBar = enemyBar->actionPropBar;
    if (!fight.player) fight.player = enemyBar->player;
  }
  Init(propTemplate, fight);
}

void PropFactory::Init(const Engine::Template* propTemplate, const FightContext& fight) {
  _propTemplate = propTemplate;
  _fight = fight;
}

Prop* PropFactory::CreateProp(const std::shared_ptr<const Data::PropData>& propData) {
  if (!propData) {
    Engine::Log::Error("PropFactory: a prop was asked for without a record");
    return nullptr;
  }
  const Data::PropData& record = *propData;
  const std::string name = "PropData record id " + std::to_string(record.id);
  const Maker* maker = Makers().Find(record.propScript);
  if (!maker) {
    Engine::Log::Error(name + ": \"" + record.propScript + "\" names no prop kind (" + Makers().Table().NameList() +
                       "); no prop is made");
    return nullptr;
  }
  // Only the scene is needed, so either manager will do; the enemy bar's comes first.
  Engine::Scene* scene = _fight.enemyBar   ? &_fight.enemyBar->GetScene()
                         : _fight.rucksack ? &_fight.rucksack->GetScene()
                                           : nullptr;
  // Last check before Instantiate, so a refused record leaves no half-made object in the scene.
  if (!_propTemplate || !scene) {
    Engine::Log::Error("PropFactory: no prop template or scene; " + name + " is not made");
    return nullptr;
  }

  Engine::SceneObject* object = scene->Instantiate(*_propTemplate, nullptr);
  object->name = record.propScript + "_" + std::to_string(record.id);
  IconOf(*object)->picture = record.sprite;
  // Grades below 1 become 0 first, since a negative int cast to size_t would turn into a huge
  // number. With three frames, grade 2 takes gradeFrames[1], while grades 0 and 4 leave the
  // template's own frame.
  const size_t grade = record.grade >= 1 ? static_cast<size_t>(record.grade) : 0;
  // When the object's own Image is also the icon, the frame is skipped, as it would replace the
  // prop's picture set above.
  if (grade >= 1 && grade <= gradeFrames.size())
    if (auto* frame = object->GetComponent<Engine::Image>(); frame && frame != IconOf(*object))
      frame->picture = gradeFrames[grade - 1];

  // The list pointer passed to Init below points at parameterList but shares ownership of the
  // whole record, so the parameters stay valid for as long as the prop holds it, even after the
  // caller lets the record go.
  Prop* prop = (*maker)(*object);
  // The record's list is shared with every prop made from it, never copied.
  prop->Init(_fight, record.id, record.explain,
             std::shared_ptr<const std::vector<float>>(propData, &record.parameterList));
  return prop;
}

}  // namespace Script::Prop
