// ActionPropBar: the fighter's row of usable props, shown and hidden with the move button by the
// enemy side. Its slots, props and their use are filled in by the props work; for now the bar
// holds no props.
#pragma once
#include <vector>

#include "Engine/Component.h"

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

class ActionPropBar : public Engine::Component {
 public:
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<MoveTable::Rucksack> rucksack;
  Engine::Ref<Buff::BuffBar> buffBar;
  int barSlotCount = 6;
};

}  // namespace Script::Prop
