/*
 * Holds what each kind of slot value shares: the managers its effect reaches, bounds-checked reads
 * of the record's lists, and the long press that opens the explanation. One of the two Init
 * overloads has to run before a landing or a press, since both go through the references it sets.
 * A press only arms a timer; OnUpdate counts it up and asks the board to open the panel, and the
 * release closes it.
 */
#include "Assets/Script/Fight/MoveTable/SlotValue.h"

#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/Tool/Required.h"
#include "Engine/Log.h"

namespace Script::MoveTable {

void SlotValue::Init(Player* thePlayer, Rucksack* theRucksack, EnemyBar* theEnemyBar,
                     Prop::ShowPropBar* theShowPropBar) {
  player = thePlayer;
  rucksack = theRucksack;
  enemyBar = theEnemyBar;
  // Only the shop reads showPropBar, and says so when it is missing.
  showPropBar = theShowPropBar;
  // When the check fails gameEventBar stays unset, because the fighter it is read from may be the
  // null one.
  if (Tool::CheckRequired(Describe(), {{"player", player}, {"rucksack", rucksack}, {"enemyBar", enemyBar}}))
    gameEventBar = thePlayer->gameEventBar;
}

void SlotValue::Init(const FightContext& fight) {
  player = fight.player;
  rucksack = fight.rucksack;
  enemyBar = fight.enemyBar;
  showPropBar = fight.showPropBar;
  gameEventBar = fight.gameEventBar;
  Tool::CheckRequired(Describe(), {{"player", player}, {"rucksack", rucksack}, {"enemyBar", enemyBar}});
}

// With three pictures, levels 0 to 2 return one, while -1 and 3 return an empty picture without a
// log line.
Engine::Picture SlotValue::Photo(int level) const {
  if (!photos || level < 0 || level >= static_cast<int>(photos->size())) return {};
  return (*photos)[static_cast<size_t>(level)];
}

float SlotValue::PropParameter(int index) const {
  if (propParameter && index >= 0 && index < static_cast<int>(propParameter->size()))
    return (*propParameter)[static_cast<size_t>(index)];
  Engine::Log::Warning(Describe() + ": parameterList has no entry " + std::to_string(index) + "; using 0");
  return 0;
}

int SlotValue::MoneyParameter(int index) const {
  if (moneyParameter && index >= 0 && index < static_cast<int>(moneyParameter->size()))
    return (*moneyParameter)[static_cast<size_t>(index)];
  Engine::Log::Warning(Describe() + ": moneyParameterList has no entry " + std::to_string(index) + "; using 0");
  return 0;
}

void SlotValue::ChangeSprite(Engine::Picture sprite) {
  if (slotValueImage) slotValueImage->picture = sprite;
}

void SlotValue::StopEffect() {
  if (!enemyBar) {
    Engine::Log::Error(Describe() + ": no enemy bar is set; the landing does nothing");
    return;
  }
  // Passes on to the virtual overload, so the effect that runs is the subclass's own.
  StopEffect(enemyBar->ActionUnderWay("a slot value"));
}

std::string SlotValue::Describe() const {
  return "slot value " + std::to_string(id) + " (" + Object().name + ") at ring position " +
         std::to_string(nowPosition);
}

bool SlotValue::OnPointerPressed(const Engine::PointerEvent&) {
  isPointerDown = true;
  // Without this reset, a press released after 0.3 s would leave the next one only 0.2 s short of
  // opening the panel.
  pointerDownTime = 0;
  return true;
}

bool SlotValue::OnPointerReleased(const Engine::PointerEvent&) {
  isPointerDown = false;
  rucksack->HideSlotValueExplainUI();
  return true;
}

void SlotValue::OnUpdate(float deltaTime) {
  if (!isPointerDown) return;
  // With the default of 0.5 s, frames of 0.2 s bring the count to 0.2, 0.4 and 0.6, so the panel
  // opens on the third.
  pointerDownTime += deltaTime;
  if (pointerDownTime >= longPressDuration) {
    // Once per press: the panel stays until the release hides it.
    isPointerDown = false;
    rucksack->ShowSlotValueExplainUI(explain, ExplainNote());
  }
}

}  // namespace Script::MoveTable
