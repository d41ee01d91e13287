// ActionPropBar: the fighter's row of usable props, shown and hidden with the move button by the
// enemy side. It keeps, slot by slot, which prop record each slot holds (0 for an empty slot) so
// that the run's save and its resume see the props; the props on screen and their use come with
// the prop kinds.
#pragma once
#include <memory>
#include <vector>

#include "Assets/Script/Fight/LocalData/PropData.h"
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

  // Into the first empty slot; on a full bar the prop in slot 0 is replaced.
  void AddProp(const std::shared_ptr<const Data::PropData>& propData);
  // Into the slot at `position` (a resumed run puts its saved props back where they were).
  void SetProp(int position, const std::shared_ptr<const Data::PropData>& propData);
  // barSlotCount ids in slot order, 0 for an empty slot.
  std::vector<int> GetHavePropIds();

 private:
  // The bar is built hidden, so its slots are made on first use rather than at creation.
  std::vector<int>& Slots();

  std::vector<int> _slotIds;
};

}  // namespace Script::Prop
