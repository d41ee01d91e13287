// SlotValueFactory: turns a slot value record into a live slot value by creating the kind the
// record names. The kinds are those of the slot value kind table (Data::SlotValueKinds); the
// factory attaches a maker to each by its short class name.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LocalData/RucksackSlotValueData.h"
#include "Assets/Script/Fight/LocalData/SlotValueKinds.h"
#include "Engine/Ref.h"
#include "Engine/Template.h"

namespace Script {
class EnemyBar;
}
namespace Script::Prop {
class ShowPropBar;
}

namespace Script::MoveTable {

class Rucksack;
class SlotValue;

class SlotValueFactory {
 public:
  // Full name of a kind: this prefix and the short class name.
  static constexpr const char* Path = Data::SlotValueKinds::Path;

  void Init(const Engine::Template* slotValueTemplate, EnemyBar* enemyBar, Rucksack* rucksack,
            Prop::ShowPropBar* showPropBar);
  // Every value it makes is given `fight`.
  void Init(const Engine::Template* slotValueTemplate, const FightContext& fight);
  // A new slot value from a record, not yet in a slot. A record whose `effect` names no kind or
  // that has no picture throws Engine::RecordError naming the record and the field.
  SlotValue* CreateSlotValue(std::shared_ptr<const Data::RucksackSlotValueData> rucksackSlotValueData);

  // Whether a kind of that name exists (short name, or the full name with Path in front).
  static bool HasKind(std::string_view name);
  // The short names of every kind, sorted.
  static std::vector<std::string> KindNames();
  // Empty when every kind of the table has a maker and every maker a kind; otherwise what is off.
  static std::string KindsMismatch();

 private:
  const Engine::Template* _slotValueTemplate = nullptr;
  FightContext _fight;
};

}  // namespace Script::MoveTable
