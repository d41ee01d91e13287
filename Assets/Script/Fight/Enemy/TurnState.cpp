/*
 * Keeps the turn's stored phase apart from the hold laid over it, and merges them in Phase().
 * Whatever changes either one reads Phase() first and lets Announce compare it afterwards, so
 * listeners hear only of changes that show. Serials tell actions apart: Begin and BeginHeld draw a
 * new one, and StartRound marks the latest as ended.
 */
#include "Assets/Script/Fight/Enemy/TurnState.h"

#include <utility>

namespace Script {

const char* TurnPhaseName(TurnPhase phase) {
  switch (phase) {
    case TurnPhase::PlayerInput:
      return "the player's input";
    case TurnPhase::Action:
      return "an action";
    case TurnPhase::EnemyRound:
      return "the enemy's round";
  }
  return "?";
}

TurnPhase TurnState::Phase() const {
  if (_phase == TurnPhase::PlayerInput && Held()) return TurnPhase::Action;
  return _phase;
}

void TurnState::Announce(TurnPhase before) {
  TurnPhase after = Phase();
  // With a live hold, GiveBack after an enemy's round reports EnemyRound to Action; the BeginHeld
  // that follows goes from Action to Action and reports nothing.
  if (before != after && onChanged) onChanged(before, after);
}

void TurnState::SetPhase(TurnPhase phase) {
  TurnPhase before = Phase();
  _phase = phase;
  Announce(before);
}

unsigned TurnState::NewAction() {
  // 0 stays the action under way, whoever began it.
  if (++_actionSerial == 0) ++_actionSerial;
  return _actionSerial;
}

unsigned TurnState::Begin(std::string& why) {
  TurnPhase now = Phase();
  if (now == TurnPhase::PlayerInput) {
    unsigned serial = NewAction();
    SetPhase(TurnPhase::Action);
    return serial;
  }
  // A stored PlayerInput at this point means that only the hold caused the refusal, so the holder
  // is named instead of the phase.
  why = _phase == TurnPhase::PlayerInput ? _holderName + " holds the turn"
                                         : std::string(TurnPhaseName(now)) + " is under way";
  return 0;
}

unsigned TurnState::BeginHeld(const std::shared_ptr<Engine::LifeToken>& holder) {
  // Held() comes first because a null `holder` would otherwise equal an empty _holder and pass.
  if (!Held() || _holder != holder) return 0;
  if (_phase != TurnPhase::PlayerInput) return 0;
  unsigned serial = NewAction();
  SetPhase(TurnPhase::Action);
  return serial;
}

bool TurnState::StartRound() {
  if (_phase == TurnPhase::EnemyRound) return false;
  // Set before the phase changes, so a listener of onChanged already finds the action no longer
  // open.
  _endedSerial = _actionSerial;
  SetPhase(TurnPhase::EnemyRound);
  return true;
}

void TurnState::Ordered(bool noEnemy) {
  if (_phase == TurnPhase::PlayerInput || (_phase == TurnPhase::EnemyRound && noEnemy)) SetPhase(TurnPhase::Action);
}

bool TurnState::Hold(std::shared_ptr<Engine::LifeToken> holder, const std::string& name, std::string& why) {
  // A holder whose token is dead does not block a new one, and the present holder may hold again
  // under another name.
  if (Held() && _holder != holder) {
    why = _holderName + " holds it";
    return false;
  }
  TurnPhase before = Phase();
  _holder = std::move(holder);
  _holderName = name;
  Announce(before);
  return true;
}

void TurnState::Release(const std::shared_ptr<Engine::LifeToken>& holder) {
  if (!holder || _holder != holder) return;
  TurnPhase before = Phase();
  _holder.reset();
  _holderName.clear();
  Announce(before);
}

}  // namespace Script
