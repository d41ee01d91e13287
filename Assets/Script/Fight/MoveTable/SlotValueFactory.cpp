#include "Assets/Script/Fight/MoveTable/SlotValueFactory.h"

#include <map>

#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Add.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddEnemyAttack.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddEnemyAttackTime.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddEnemyHp.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddMoney.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Attack.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Move.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Multiplication.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/RandomGameEvent.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/RandomMove.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Shop.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Transmit.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace Script::MoveTable {

namespace {

using Maker = SlotValue* (*)(Engine::SceneObject&);

template <class Kind>
SlotValue* Make(Engine::SceneObject& object) {
  return object.AddComponent<Kind>();
}

// The registry of kinds by short class name. One table in one place: kinds that registered
// themselves from their own files would be dropped by the linker from the static library.
const std::map<std::string, Maker, std::less<>>& Kinds() {
  namespace K = ConcreteSlotValue;
  static const std::map<std::string, Maker, std::less<>> kinds = {
      {"Add", &Make<K::Add>},
      {"AddEnemyAttack", &Make<K::AddEnemyAttack>},
      {"AddEnemyAttackTime", &Make<K::AddEnemyAttackTime>},
      {"AddEnemyHp", &Make<K::AddEnemyHp>},
      {"AddMoney", &Make<K::AddMoney>},
      {"Attack", &Make<K::Attack>},
      {"Move", &Make<K::Move>},
      {"Multiplication", &Make<K::Multiplication>},
      {"RandomGameEvent", &Make<K::RandomGameEvent>},
      {"RandomMove", &Make<K::RandomMove>},
      {"Shop", &Make<K::Shop>},
      {"Transmit", &Make<K::Transmit>},
  };
  return kinds;
}

std::string_view ShortName(std::string_view name) {
  std::string_view prefix = SlotValueFactory::Path;
  if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
  return name;
}

Maker FindKind(std::string_view name) {
  auto it = Kinds().find(ShortName(name));
  return it == Kinds().end() ? nullptr : it->second;
}

std::string RecordName(const Data::RucksackSlotValueData& record) {
  return "SlotValueData record id " + std::to_string(record.id) + " (\"" + record.name + "\")";
}

std::string KindList() {
  std::string out;
  for (auto& [name, maker] : Kinds()) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

bool SlotValueFactory::HasKind(std::string_view name) { return FindKind(name) != nullptr; }

std::vector<std::string> SlotValueFactory::KindNames() {
  std::vector<std::string> out;
  for (auto& [name, maker] : Kinds()) out.push_back(name);
  return out;
}

void SlotValueFactory::Init(const Engine::Template* slotValueTemplate, EnemyBar* enemyBar, Rucksack* rucksack,
                            Prop::ShowPropBar* showPropBar) {
  _slotValueTemplate = slotValueTemplate;
  _enemyBar = enemyBar;
  _rucksack = rucksack;
  _showPropBar = showPropBar;
}

SlotValue* SlotValueFactory::CreateSlotValue(std::shared_ptr<const Data::RucksackSlotValueData> rucksackSlotValueData) {
  if (!rucksackSlotValueData) throw Engine::RecordError("SlotValueData: a slot value was asked for without a record");
  const Data::RucksackSlotValueData& record = *rucksackSlotValueData;
  Maker maker = FindKind(record.effect);
  if (!maker)
    throw Engine::RecordError(RecordName(record) + ": field \"effect\": expected the name of a slot value kind (" +
                              KindList() + "), found \"" + record.effect + "\"");
  if (record.photo.empty())
    throw Engine::RecordError(RecordName(record) + ": field \"photo\": expected at least one picture (one a level)");

  Engine::Scene* scene = _rucksack ? &_rucksack->GetScene()
                                   : (Engine::Game::Current() ? &Engine::Game::Current()->ActiveScene() : nullptr);
  if (!_slotValueTemplate || !scene) {
    Engine::Log::Error("SlotValueFactory: no slot value template or scene; " + RecordName(record) + " is not made");
    return nullptr;
  }
  Engine::SceneObject* object = scene->Instantiate(*_slotValueTemplate, nullptr);
  auto* image = object->GetComponent<Engine::Image>();
  if (!image) image = object->AddComponent<Engine::Image>();
  image->picture = record.photo[0];

  // The kind's at-creation step runs here, before any field below is set.
  SlotValue* value = maker(*object);
  value->slotValueImage = image;
  value->id = record.id;
  object->name = record.name;
  // The record's lists and pictures are shared with every value made from it, never copied.
  value->photos = std::shared_ptr<const std::vector<Engine::Picture>>(rucksackSlotValueData, &record.photo);
  value->explain = record.explain;
  value->propParameter = std::shared_ptr<const std::vector<float>>(rucksackSlotValueData, &record.parameterList);
  value->moneyParameter =
      std::shared_ptr<const std::vector<int32_t>>(rucksackSlotValueData, &record.moneyParameterList);
  value->Init(Player::instance.Get(), _rucksack.Get(), _enemyBar.Get(), _showPropBar.Get());
  return value;
}

}  // namespace Script::MoveTable
