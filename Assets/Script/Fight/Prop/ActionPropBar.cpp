/*
 * Keeps a row of slots for props: it builds them from a template, fills them with props made by a
 * factory and empties them by position or at random. The slots are made once, by OnCreate or by
 * whichever adding, random removing or id-listing call comes first, so those calls do not depend
 * on OnCreate having run. Lookup and removal by position do not build them and simply find nothing
 * until then. The whole bar is shown and hidden by the enemy bar's signal for the turn's controls.
 */
#include "Assets/Script/Fight/Prop/ActionPropBar.h"

#include <algorithm>
#include <string>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Prop/ActionPropSlot.h"
#include "Assets/Script/Fight/Prop/Prop.h"
#include "Assets/Script/Fight/Prop/PropFactory.h"
#include "Assets/Script/Fight/Tool/Required.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"

namespace Script::Prop {

// Defaulted in this file, where PropFactory is a complete type: a unique pointer to a type that is
// only declared cannot be destroyed.
ActionPropBar::ActionPropBar() = default;
ActionPropBar::~ActionPropBar() = default;

void ActionPropBar::OnCreate() {
  {
    const FightContext fight = FightContext::Of(GetScene());
    Adopt(enemyBar, fight.enemyBar);
    Adopt(rucksack, fight.rucksack);
    Adopt(buffBar, fight.buffBar);
  }
  // The references are handed to every prop, which relies on them.
  Tool::CheckRequired("ActionPropBar", {{"enemyBar", enemyBar},
                                        {"rucksack", rucksack},
                                        {"buffBar", buffBar},
                                        {"slot template", slotTemplate},
                                        {"prop template", propTemplate},
                                        {"explainUI", explainUI},
                                        {"explainText", explainText}});
  // Comes after the references are adopted, because MakeSlots copies them into the context that
  // the factory gets.
  MakeSlots();
  // The controls are the player's only once the fight gives the turn (the enemy bar shows them).
  if (explainUI) explainUI->SetActive(false);
  Object().SetActive(false);
  // The bar shows and hides with the turn's controls, after the board and the move button.
  if (enemyBar) enemyBar->onControlsShown.Add(this, [this](bool shown) { Object().SetActive(shown); });
}

void ActionPropBar::MakeSlots() {
  // One pass only: a second would add another row of objects and replace the factory. The flag is
  // set even when the template is missing, so that error is logged once and the bar stays without
  // slots.
  if (_made) return;
  _made = true;
  _slots.clear();
  if (!slotTemplate) Engine::Log::Error("ActionPropBar: no slot template is set; the bar has no slots");
  // A missing template or a negative count gives 0, and both loops below are then skipped.
  const int count = slotTemplate ? std::max(barSlotCount, 0) : 0;
  for (int i = 0; i < count; ++i) {
    Engine::SceneObject* object = GetScene().Instantiate(*slotTemplate, &Object());
    object->localScale = {1, 1, 1};
    object->name += std::to_string(i);  // "ActionPropSlot0" and up: a slot is found by its position
    auto* slot = object->GetComponent<ActionPropSlot>();
    // The template may come without the component; each copy then gets its own.
    if (!slot) slot = object->AddComponent<ActionPropSlot>();
    _slots.emplace_back(slot);
  }
  // One row, centred on the bar.
  for (int i = 0; i < count; ++i) {
    Engine::SceneObject& object = _slots[static_cast<size_t>(i)]->Object();
    const float pitch = object.size.x + slotSpacing;
    // Offsets are measured from the middle of the row. With a width of 100 and a spacing of 20 the
    // pitch is 120: three slots stand at -120, 0 and 120, four at -180, -60, 60 and 180. The
    // division is done in float, or an even row would sit half a pitch off centre.
    object.localPosition = {(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * pitch, 0, 0};
  }

  _propFactory = std::make_unique<PropFactory>();
  // The props reach the fight through its context; this bar's own references come first.
  FightContext fight = FightContext::Of(GetScene());
  fight.enemyBar = enemyBar;
  fight.rucksack = rucksack;
  fight.buffBar = buffBar;
  fight.actionPropBar = this;
  // The enemy bar's player is only a fallback for a context that has none.
  if (!fight.player && enemyBar) fight.player = enemyBar->player;
  _propFactory->Init(propTemplate, fight);
  _propFactory->gradeFrames = gradeFrames;
}

void ActionPropBar::PutProp(ActionPropSlot& slot, const std::shared_ptr<const Data::PropData>& propData) {
  // When the factory makes no prop the slot is left as it was.
  if (Prop* prop = _propFactory->CreateProp(propData)) slot.SetProp(prop);
}

void ActionPropBar::AddProp(const std::shared_ptr<const Data::PropData>& propData) {
  MakeSlots();
  // Tested before a slot is chosen, so an empty record never costs a full bar its prop.
  if (!propData) {
    Engine::Log::Warning("ActionPropBar: AddProp without a record is ignored");
    return;
  }
  // The lowest free position wins: with slots 0 and 2 taken, the new prop goes to slot 1.
  for (auto& slot : _slots) {
    if (slot && !slot->IsHaveProp()) {
      PutProp(*slot, propData);
      return;
    }
  }
  if (_slots.empty() || !_slots[0]) return;
  // A full bar gives up the prop in slot 0; the others stay where they are.
  DestroyProp(0);
  // Further additions to a full bar keep replacing this same slot: A, B, C becomes D, B, C and
  // then E, B, C.
  PutProp(*_slots[0], propData);
}

void ActionPropBar::SetProp(int position, const std::shared_ptr<const Data::PropData>& propData) {
  MakeSlots();
  // Has to come before the position check, whose warning reads the record's id.
  if (!propData) {
    Engine::Log::Warning("ActionPropBar: SetProp without a record is ignored");
    return;
  }
  if (position < 0 || position >= static_cast<int>(_slots.size()) || !_slots[static_cast<size_t>(position)]) {
    Engine::Log::Warning("ActionPropBar: no slot " + std::to_string(position) + " for prop " +
                         std::to_string(propData->id));
    return;
  }
  ActionPropSlot& slot = *_slots[static_cast<size_t>(position)];
  if (slot.IsHaveProp()) {
    // Two props in one slot would stand on each other with only one of them counted.
    Engine::Log::Warning("ActionPropBar: slot " + std::to_string(position) + " already holds prop " +
                         std::to_string(slot.GetPropID()) + "; prop " + std::to_string(propData->id) + " replaces it");
    // The old prop goes before the factory is asked, so the slot ends up empty if no new one is
    // made.
    slot.ClearProp();
  }
  PutProp(slot, propData);
}

void ActionPropBar::DestroyProp() {
  MakeSlots();
  // Drawing from the occupied slots alone means that one draw is enough to hit a prop.
  std::vector<ActionPropSlot*> occupied;
  for (auto& slot : _slots)
    if (slot && slot->IsHaveProp()) occupied.push_back(slot.Get());
  // Leaves before the draw: there would be no index to choose from, and the game's random sequence
  // is not advanced.
  if (occupied.empty()) return;
  // The result is used as an index, so the upper bound has to be exclusive: three occupied slots
  // give 0, 1 or 2.
  int pick = GetGame().Rand().Range(0, static_cast<int>(occupied.size()));
  occupied[static_cast<size_t>(pick)]->ClearProp();
}

void ActionPropBar::DestroyProp(int position) {
  // A position outside the row is ignored without a warning, unlike in SetProp. The size test also
  // covers a row that has not been built.
  if (position < 0 || position >= barSlotCount || position >= static_cast<int>(_slots.size())) return;
  if (ActionPropSlot* slot = _slots[static_cast<size_t>(position)].Get()) slot->ClearProp();
}

std::vector<int> ActionPropBar::GetHavePropIds() {
  MakeSlots();
  // The length follows `barSlotCount`, not the slots that exist, and index i stands for slot i. A
  // count of 5 without a template therefore gives five zeros.
  std::vector<int> ids(static_cast<size_t>(std::max(barSlotCount, 0)), 0);
  for (size_t i = 0; i < ids.size() && i < _slots.size(); ++i)
    if (_slots[i]) ids[i] = _slots[i]->GetPropID();
  return ids;
}

Prop* ActionPropBar::GetProp(int position) {
  // Null here means there is no such slot, which includes a call made before the row is built.
  if (position < 0 || position >= static_cast<int>(_slots.size()) || !_slots[static_cast<size_t>(position)])
    return nullptr;
  return _slots[static_cast<size_t>(position)]->GetProp();
}

void ActionPropBar::ShowExplainUI(const std::string& explain) {
  // The words are set before the panel appears, so it does not open on the previous explanation.
  // Either part may be missing without stopping the other.
  if (explainText) explainText->SetText(explain);
  if (explainUI) explainUI->SetActive(true);
}

void ActionPropBar::HideExplainUI() {
  if (explainUI) explainUI->SetActive(false);
}

}  // namespace Script::Prop
