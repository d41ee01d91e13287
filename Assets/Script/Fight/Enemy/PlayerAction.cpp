/*
 * Ties the turn to the lifetime of move-only values: a PlayerAction brings on its enemy's round,
 * and a TurnHold lets go of the turn, at the latest when destroyed. Before acting on a numbered
 * action, the code asks the bar whether that serial is still open, so a value whose round has
 * already come does nothing.
 */
#include "Assets/Script/Fight/Enemy/PlayerAction.h"

#include <utility>

#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Engine/Log.h"

namespace Script {

PlayerAction::PlayerAction(EnemyBar* bar, std::string name, unsigned serial)
    : _bar(bar), _name(std::move(name)), _serial(serial), _live(bar != nullptr) {}

PlayerAction::PlayerAction(PlayerAction&& other) noexcept
    : _bar(std::move(other._bar)), _name(std::move(other._name)), _serial(other._serial), _live(other._live) {
  // The source still runs its destructor, which must not end the action that has just moved on.
  other._live = false;
}

PlayerAction& PlayerAction::operator=(PlayerAction&& other) noexcept {
  if (this == &other) return *this;
  Drop();
  _bar = std::move(other._bar);
  _name = std::move(other._name);
  _serial = other._serial;
  _live = other._live;
  other._live = false;
  return *this;
}

PlayerAction::~PlayerAction() { Drop(); }

void PlayerAction::End() {
  if (!_live) return;
  // Cleared before the call, so an End() reached again from inside EnemyStartRound, or the later
  // destructor, finds nothing left to do.
  _live = false;
  EnemyBar* bar = _bar.Get();
  if (!bar) return;  // the fight is gone
  // An action whose round another way has already started (a test, the scene) is over.
  if (_serial == 0 || bar->ActionOpen(_serial)) bar->EnemyStartRound();
}

void PlayerAction::Drop() {
  if (!_live) return;
  EnemyBar* bar = _bar.Get();
  if (_serial == 0 || !bar || !bar->ActionOpen(_serial)) {
    _live = false;
    return;
  }
  Engine::Log::Error("EnemyBar: the action of " + _name + " was dropped before it ended; its enemy's round starts now");
  // _live is still true here, which is what lets End() start the round.
  End();
}

TurnHold::TurnHold(EnemyBar* bar, std::string name, std::shared_ptr<Engine::LifeToken> token)
    : _bar(bar), _name(std::move(name)), _token(std::move(token)) {}

TurnHold& TurnHold::operator=(TurnHold&& other) noexcept {
  if (this == &other) return *this;
  // The old hold must go before its token is overwritten, or the bar would never be told of it.
  Release();
  _bar = std::move(other._bar);
  _name = std::move(other._name);
  _token = std::move(other._token);
  return *this;
}

TurnHold::~TurnHold() { Release(); }

PlayerAction TurnHold::NextAction() {
  EnemyBar* bar = _bar.Get();
  if (!bar || !_token) return {};
  return bar->NextHeldAction(_token, _name);
}

void TurnHold::Release() {
  if (!_token) return;
  // The member is emptied before the bar is told, so a nested Release() returns at once. The token
  // stays alive until after that call, because TurnState counts a dead holder as no hold and would
  // see no change of phase to announce.
  std::shared_ptr<Engine::LifeToken> token = std::move(_token);
  _token.reset();
  if (EnemyBar* bar = _bar.Get()) bar->Release(token);
  token->alive = false;
}

}  // namespace Script
