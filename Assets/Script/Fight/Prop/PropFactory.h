// PropFactory: turns a prop record into a live prop, a copy of the prop template with the kind the
// record names. The kinds are those of the prop kind table (Data::PropKinds); the factory attaches
// a maker to each by its short class name.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Assets/Script/Fight/LocalData/PropKinds.h"
#include "Engine/Assets.h"
#include "Engine/Ref.h"
#include "Engine/Template.h"

namespace Script {
class EnemyBar;
}
namespace Script::MoveTable {
class Rucksack;
}
namespace Script::Buff {
class BuffBar;
}

namespace Script::Prop {

class Prop;

class PropFactory {
 public:
  // Full name of a kind: this prefix and the short class name.
  static constexpr const char* Path = Data::PropKinds::Path;

  // The frame drawn behind a prop, one a grade (entry 0 for grade 1); none when empty.
  std::vector<Engine::Picture> gradeFrames;

  void Init(const Engine::Template* propTemplate, MoveTable::Rucksack* rucksack, EnemyBar* enemyBar,
            Buff::BuffBar* buffBar);
  // Every prop it makes is given `fight`.
  void Init(const Engine::Template* propTemplate, const FightContext& fight);
  // A new prop, not yet in a slot. Null, with a log line, for a record that names no kind (the
  // record reader refuses those, so only a record made in code can).
  Prop* CreateProp(const std::shared_ptr<const Data::PropData>& propData);

  // Whether a kind of that name exists (short name, or the full name with Path in front).
  static bool HasKind(std::string_view name);
  // Empty when every kind of the table has a maker and every maker a kind; otherwise what is off.
  static std::string KindsMismatch();

 private:
  const Engine::Template* _propTemplate = nullptr;
  FightContext _fight;
};

}  // namespace Script::Prop
