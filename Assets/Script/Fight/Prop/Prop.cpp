/*
 * Times a press and turns it into a use or an explanation: pressing resets the clock, OnUpdate
 * advances it, and a click counts only if the clock stopped short of longPressDuration. Use then
 * takes an action from the enemy bar, announces the use, hides the controls and moves the action
 * into the kind's Effect. Init has to come first, since these steps go through the links it sets.
 */
#include "Assets/Script/Fight/Prop/Prop.h"

#include <utility>

#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"

namespace Script::Prop {

void Prop::Init(int theId, Player* thePlayer, EnemyBar* theEnemyBar, MoveTable::Rucksack* theRucksack,
                Buff::BuffBar* theBuffBar, std::string explain,
                std::shared_ptr<const std::vector<float>> parameterList) {
  id = theId;
  player = thePlayer;
  enemyBar = theEnemyBar;
  rucksack = theRucksack;
  buffBar = theBuffBar;
  _explain = std::move(explain);
  ParameterList = std::move(parameterList);
  actionPropBar = theEnemyBar ? theEnemyBar->actionPropBar : Engine::Ref<ActionPropBar>();
}

void Prop::Init(const FightContext& fight, int theId, std::string explain,
                std::shared_ptr<const std::vector<float>> parameterList) {
  id = theId;
  player = fight.player;
  enemyBar = fight.enemyBar;
  rucksack = fight.rucksack;
  buffBar = fight.buffBar;
  actionPropBar = fight.actionPropBar;
  _explain = std::move(explain);
  ParameterList = std::move(parameterList);
}

bool Prop::OnPointerPressed(const Engine::PointerEvent&) {
  isPointerDown = true;
  pointerDownTime = 0;
  return true;
}

bool Prop::OnPointerReleased(const Engine::PointerEvent&) {
  isPointerDown = false;
  _explaining = false;
  if (actionPropBar) actionPropBar->HideExplainUI();
  return true;
}

bool Prop::OnPointerClicked(const Engine::PointerEvent&) {
  if (IsTime()) Use();
  return true;
}

void Prop::OnUpdate(float deltaTime) {
  if (!isPointerDown) return;
  pointerDownTime += deltaTime;
  // Time is added a whole frame at a time: with 0.25 s frames the clock reads 0.25, 0.5, 0.75, and
  // the panel opens on the third.
  if (pointerDownTime >= longPressDuration) {
    // Once per press: the panel stays up until the release takes it down.
    isPointerDown = false;
    _explaining = true;
    if (actionPropBar) actionPropBar->ShowExplainUI(_explain);
  }
}

void Prop::OnHidden() {
  // A release that comes while the bar is hidden (or after the prop is gone) never reaches the
  // prop: the press ends here, so that the timing does not go on and the explanation does not
  // stay up once the bar is back.
  isPointerDown = false;
  // The panel is shared by all props, so being hidden closes it only if this prop's own press
  // opened it.
  if (_explaining && actionPropBar) actionPropBar->HideExplainUI();
  _explaining = false;
}

PlayerAction Prop::BeginAction() {
  if (!enemyBar) {
    Engine::Log::Error(Describe() + ": no enemy bar is set; the prop cannot be used");
    return {};
  }
  return enemyBar->TryBeginPlayerAction("a prop");
}

void Prop::Use() {
  PlayerAction action = BeginAction();
  // An empty action means the tap was refused: nothing is announced or hidden and the prop stays.
  // A non-empty one can only have come through enemyBar, which is why it is used below without a
  // check.
  if (!action) return;
  if (actionPropBar) actionPropBar->onPropUsed.Invoke();
  enemyBar->HideMoveTableButtonAndActionPropBar();
  // Kinds may call DestroySelf inside Effect, so this stays the last step.
  Effect(std::move(action));
}

void Prop::Effect() {
  if (!enemyBar) {
    Engine::Log::Error(Describe() + ": no enemy bar is set; the prop does nothing");
    return;
  }
  Effect(enemyBar->ActionUnderWay("a prop"));
}

float Prop::Parameter(size_t index) const {
  if (ParameterList && index < ParameterList->size()) return (*ParameterList)[index];
  Engine::Log::Warning(Describe() + ": parameterList has no entry " + std::to_string(index) + "; using 0");
  return 0;
}

void Prop::DestroySelf() { Object().Destroy(); }

std::string Prop::Describe() const { return "prop " + std::to_string(id) + " (" + Object().name + ")"; }

}  // namespace Script::Prop
