/*
 * Turns slot value records into live components. Makers() pairs kind names with creation
 * functions; CreateSlotValue looks up the record's effect there, instantiates the template, adds
 * the kind's component and fills in its fields. The record is checked before anything is
 * instantiated, so a bad one leaves no half-made object in the scene. An Init call has to supply
 * the template and the fight's managers first, because creation takes both from the factory's own
 * fields.
 */
#include "Assets/Script/Fight/MoveTable/SlotValueFactory.h"

#include "Assets/Script/Fight/DAO/MakerChecks.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/LocalData/SlotValueKinds.h"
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
#include "Assets/Script/Fight/Tool/KindMakers.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace Script::MoveTable {

namespace {

using Maker = SlotValue* (*)(Engine::SceneObject&);

// Each instantiation is a plain function of the same signature, so different component types fit
// in one table; the new component is returned as its SlotValue base.
template <class Kind>
SlotValue* Make(Engine::SceneObject& object) {
  return object.AddComponent<Kind>();
}

// How each described kind is made, by the names of the slot value kind table. One list in one
// place: kinds that registered themselves from their own files would be dropped by the linker
// from the static library.
const Tool::KindMakers<Data::RucksackSlotValueData, Maker>& Makers() {
  namespace K = ConcreteSlotValue;
  // A function-local static is built on the first call, so code that runs during static
  // initialization can use it whatever the order in which source files are initialized.
  static const Tool::KindMakers<Data::RucksackSlotValueData, Maker> makers(
      Data::SlotValueKinds::Table(), {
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
                                     });
  return makers;
}

std::string RecordName(const Data::RucksackSlotValueData& record) {
  return "SlotValueData record id " + std::to_string(record.id) + " (\"" + record.name + "\")";
}

}  // namespace

bool SlotValueFactory::HasKind(std::string_view name) { return Makers().Find(name) != nullptr; }

// Read from the kind table and not from the makers, so a kind without a maker would still be
// listed here; KindsMismatch() is what reports the difference.
std::vector<std::string> SlotValueFactory::KindNames() { return Data::SlotValueKinds::Table().Names(); }

std::string SlotValueFactory::KindsMismatch() { return Makers().Mismatch(); }

namespace {
// The data check asks every family of kinds whether its makers and its table agree.
const bool RegisteredForTheDataCheck = DAO::RegisterMakerCheck(&SlotValueFactory::KindsMismatch);
}  // namespace

void SlotValueFactory::Init(const Engine::Template* slotValueTemplate, EnemyBar* enemyBar, Rucksack* rucksack,
                            Prop::ShowPropBar* showPropBar) {
  // The board's scene gives the starting context, or an empty one without a board. The three
  // arguments then replace their entries, even with null, so what the caller passes wins over what
  // the scene holds.
  FightContext fight = rucksack ? FightContext::Of(rucksack->GetScene()) : FightContext{};
  fight.enemyBar = enemyBar;
  fight.rucksack = rucksack;
  fight.showPropBar = showPropBar;
  // The fallbacks fill only gaps, and their order matters: a fighter found through the enemy bar
  // here is the one the next line reads the game event bar from.
  if (!fight.player && enemyBar) fight.player = enemyBar->player;
  if (!fight.gameEventBar && fight.player) fight.gameEventBar = fight.player->gameEventBar;
  Init(slotValueTemplate, fight);
}

// A later call affects only values made after it, as those already made hold their own references.
// The template is kept as a bare pointer and has to outlive the creation calls.
void SlotValueFactory::Init(const Engine::Template* slotValueTemplate, const FightContext& fight) {
  _slotValueTemplate = slotValueTemplate;
  _fight = fight;
}

SlotValue* SlotValueFactory::CreateSlotValue(std::shared_ptr<const Data::RucksackSlotValueData> rucksackSlotValueData) {
  // Tested first because the reference below and RecordName() both need a record.
  if (!rucksackSlotValueData) throw Engine::RecordError("SlotValueData: a slot value was asked for without a record");
  const Data::RucksackSlotValueData& record = *rucksackSlotValueData;
  const Maker* maker = Makers().Find(record.effect);
  if (!maker)
    throw Engine::RecordError(RecordName(record) + ": field \"effect\": expected the name of a slot value kind (" +
                              Makers().Table().NameList() + "), found \"" + record.effect + "\"");
  // Guarantees that photo[0] exists below and that a value made here has at least one level.
  if (record.photo.empty())
    throw Engine::RecordError(RecordName(record) + ": field \"photo\": expected at least one picture (one a level)");

  // The board's scene is preferred and the enemy bar's is the substitute; with neither, the test
  // below gives up.
  Engine::Scene* scene = _fight.rucksack   ? &_fight.rucksack->GetScene()
                         : _fight.enemyBar ? &_fight.enemyBar->GetScene()
                                           : nullptr;
  // Missing setup is logged and answered with null, whereas a bad record throws, so a caller has
  // to allow for both.
  if (!_slotValueTemplate || !scene) {
    Engine::Log::Error("SlotValueFactory: no slot value template or scene; " + RecordName(record) + " is not made");
    return nullptr;
  }
  // Created without a parent; RucksackSlot::SetValue() later makes it a child of its cell.
  Engine::SceneObject* object = scene->Instantiate(*_slotValueTemplate, nullptr);
  auto* image = object->GetComponent<Engine::Image>();
  if (!image) image = object->AddComponent<Engine::Image>();
  // The first picture belongs to level 0, the level a new value starts at.
  image->picture = record.photo[0];

  // The kind's at-creation step runs here, before any field below is set.
  SlotValue* value = (*maker)(*object);
  // ChangeSprite() draws through this reference and skips the change when it is unset.
  value->slotValueImage = image;
  value->id = record.id;
  object->name = record.name;
  // The record's lists and pictures are shared with every value made from it, never copied.
  value->photos = std::shared_ptr<const std::vector<Engine::Picture>>(rucksackSlotValueData, &record.photo);
  value->explain = record.explain;
  // These pointers address a member but share ownership of the whole record, so the lists stay
  // valid after the caller lets go of it.
  value->propParameter = std::shared_ptr<const std::vector<float>>(rucksackSlotValueData, &record.parameterList);
  value->moneyParameter =
      std::shared_ptr<const std::vector<int32_t>>(rucksackSlotValueData, &record.moneyParameterList);
  // Runs after id and name are set, so that a log line from its check can name the value. The ring
  // position in that line is still 0, as no slot has been given yet.
  value->Init(_fight);
  return value;
}

}  // namespace Script::MoveTable
