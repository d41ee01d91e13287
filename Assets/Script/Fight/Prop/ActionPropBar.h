// ActionPropBar: the fighter's row of usable props, shown and hidden with the move button by the
// enemy side. It makes its slots when it is created, puts the props that rewards, the shop and
// board events hand over into them, and answers which prop each slot holds for the run's save.
// It also owns the explanation panel that a long press on a prop shows.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Assets/Script/Fight/LocalData/PropData.h"
#include "Engine/Assets.h"
#include "Engine/Callbacks.h"
#include "Engine/Component.h"
#include "Engine/Template.h"
#include "Engine/Widgets.h"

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

class ActionPropSlot;
class Prop;
class PropFactory;

class ActionPropBar : public Engine::Component {
 public:
  // Set in the scene.
  Engine::Ref<EnemyBar> enemyBar;
  Engine::Ref<MoveTable::Rucksack> rucksack;
  Engine::Ref<Buff::BuffBar> buffBar;
  // A prop of the bar has been used (its action has begun).
  Engine::CallbackList<> onPropUsed;
  const Engine::Template* slotTemplate = nullptr;  // copied once for each slot; carries an ActionPropSlot
  const Engine::Template* propTemplate = nullptr;  // copied once for each prop; carries its picture
  Engine::Ref<Engine::SceneObject> explainUI;      // the explanation panel, shared by all props
  Engine::Ref<Engine::TextLabel> explainText;
  int barSlotCount = 6;
  float slotSpacing = 8;                     // pixels between two slots of the row
  std::vector<Engine::Picture> gradeFrames;  // drawn behind a prop of grade 1, 2, 3

  ActionPropBar();
  ~ActionPropBar() override;

  // Into the first empty slot; on a full bar the prop in slot 0 is replaced.
  void AddProp(const std::shared_ptr<const Data::PropData>& propData);
  // Into the slot at `position` (a resumed run puts its saved props back where they were).
  void SetProp(int position, const std::shared_ptr<const Data::PropData>& propData);
  // Destroys the prop of one occupied slot drawn at random; nothing on an empty bar.
  void DestroyProp();
  // barSlotCount ids in slot order, 0 for an empty slot.
  std::vector<int> GetHavePropIds();
  void ShowExplainUI(const std::string& explain);
  void HideExplainUI();

  // The slot at `position` emptied (a run taken up again puts its props back as they stood).
  void EmptySlot(int position) { DestroyProp(position); }
  // The prop in the slot at `position`; null when it is empty or there is no such slot.
  Prop* GetProp(int position);

  void OnCreate() override;

 private:
  // Once, at creation; an operation called before that makes them first.
  void MakeSlots();
  void DestroyProp(int position);
  void PutProp(ActionPropSlot& slot, const std::shared_ptr<const Data::PropData>& propData);

  std::vector<Engine::Ref<ActionPropSlot>> _slots;  // position order
  std::unique_ptr<PropFactory> _propFactory;
  bool _made = false;
};

}  // namespace Script::Prop
