#include "Assets/Script/Fight/Prop/ConcreteActionProp/ThreeRandomDice.h"

#include <utility>

#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/MoveTable/MoveTableButton.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Engine/Game.h"
#include "Engine/Log.h"

namespace Script::Prop {

void ThreeRandomDice::Effect(PlayerAction action) {
  if (_startEffect) return;
  if (!rucksack || !enemyBar) {
    Engine::Log::Error(Describe() + ": no board or enemy bar is set; the turn passes without a roll");
    action.End();
    DestroySelf();
    return;
  }
  _startEffect = true;
  _hold = enemyBar->HoldTurn("ThreeRandomDice");
  _tap = std::move(action);
  rucksack->StartSequence(Rolls(this));
}

Engine::Sequence ThreeRandomDice::Rolls(Engine::Ref<ThreeRandomDice> dice) {
  while (ThreeRandomDice* self = dice.Get()) {
    if (!self->Step()) co_return;
    co_await Engine::NextFrame{};
  }
}

bool ThreeRandomDice::Step() {
  if (!_startEffect) return false;
  MoveTable::Rucksack* board = rucksack.Get();
  EnemyBar* bar = enemyBar.Get();
  if (!board || !bar) {
    Engine::Log::Error(Describe() + ": the board or the enemy bar is gone; the rolls end");
    End();
    return false;
  }
  auto idle = [board] { return !board->animating && !board->slotAnimating; };
  // A defeat ends the rolls as the enemy's death does: under the lose panel nothing may roll on.
  const bool defeated = player && player->Attribute() <= 0;

  if (_startRollDice) {
    if (idle()) _startRollDice = false;  // the last roll is over; the next one waits a frame
  } else if (_nowCount < _maxCount && idle() && !bar->IsEnemyDie() && !defeated) {
    _startRollDice = true;
    _controlsHeldBack = false;
    ++_nowCount;
    board->HideGameEventUI();  // the marker leaves its slot, and the slot's event text with it
    // The first roll is the tap's action, each later one an action of the held turn.
    PlayerAction roll = _tap ? std::move(_tap) : _hold.NextAction();
    board->MoveTurnTable(GetGame().Rand().Range(1, 6), std::move(roll));
    bar->AddEnemyAttackTime(1);
  }

  const bool ends = bar->IsEnemyDie() || defeated || (_nowCount >= _maxCount && !_startRollDice && idle());
  if (_nowCount < _maxCount) {
    // The slot panels that an enemy's round opens stay closed until the last roll.
    board->HideUI();
    if (!ends && !_startRollDice) {
      // Between two rolls the turn is still the prop's (it holds it): the controls that the
      // round brought back go again, the phase stays as the round left it.
      if (bar->moveTableButton) bar->moveTableButton->Object().SetActive(false);
      if (bar->actionPropBar) bar->actionPropBar->Object().SetActive(false);
      _controlsHeldBack = true;
    }
  }
  if (ends) {
    End();
    return false;
  }
  return true;
}

void ThreeRandomDice::End() {
  LetGo();
  DestroySelf();
}

void ThreeRandomDice::OnDestroyed() {
  // Cleared from its slot while rolling (a board event, a full bar taking a new prop): the turn
  // it held goes back as at a normal end.
  LetGo();
}

void ThreeRandomDice::LetGo() {
  if (!_startEffect) return;
  _startEffect = false;
  const bool heldBack = _controlsHeldBack;
  _controlsHeldBack = false;
  _hold.Release();
  EnemyBar* bar = enemyBar.Get();
  if (!bar) return;
  if (_nowCount == 0) {
    // Not a single roll (the fighter was already down): the tap's action still ends in its round.
    _tap.End();
  } else if (heldBack) {
    // Ended between two rolls: the controls it had hidden come back.
    bar->ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
  }
}

}  // namespace Script::Prop
