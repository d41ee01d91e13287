// TurnState: where the turn stands, as a plain object: the phase, the holder of a held turn and
// which action is the last one begun and whether its round has come. The enemy bar keeps one and
// gives it the fight's events; a test can drive it with no scene.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Engine/Ref.h"

namespace Script {

// Where the turn stands.
//   PlayerInput: the controls are the player's; a tap may start an action.
//   Action:      a tap (or an order of the scene) started an action; it ends in one EnemyStartRound.
//   EnemyRound:  from that EnemyStartRound until the controls come back
//                (ShowMoveTableButtonAndActionPropBarAndSlotValueUI). With no enemy standing it
//                lasts until the level flow brings the next enemy and shows the controls.
enum class TurnPhase { PlayerInput, Action, EnemyRound };

const char* TurnPhaseName(TurnPhase phase);

class TurnState {
 public:
  // The phase as the player sees it: a held turn is an action even between its rounds.
  TurnPhase Phase() const;
  // The phase underneath a hold.
  TurnPhase Underlying() const { return _phase; }
  bool Held() const { return _holder && _holder->alive; }

  // Begins an action when the turn is the player's: its serial, never 0. 0 when refused, and
  // `why` says what stands in the way.
  unsigned Begin(std::string& why);
  // Begins the holder's next action between its rounds; 0 when `holder` does not hold the turn or
  // its last action or round is still under way.
  unsigned BeginHeld(const std::shared_ptr<Engine::LifeToken>& holder);
  // The enemy's round starts; false (nothing changed) when one is already under way.
  bool StartRound();
  // The controls come back: the player's input.
  void GiveBack() { SetPhase(TurnPhase::PlayerInput); }
  // The board moves on an order of its own: an action, unless one is already under way (with no
  // enemy standing an enemy's round has nothing left to run, so the move is an action of its own).
  void Ordered(bool noEnemy);
  // Action `serial` has begun and its round has not yet come.
  bool Open(unsigned serial) const { return serial != 0 && serial == _actionSerial && serial != _endedSerial; }

  // False, with `why`, when another holds the turn.
  bool Hold(std::shared_ptr<Engine::LifeToken> holder, const std::string& name, std::string& why);
  void Release(const std::shared_ptr<Engine::LifeToken>& holder);
  const std::string& HolderName() const { return _holderName; }

  // Called with (from, to) at every change of Phase().
  std::function<void(TurnPhase, TurnPhase)> onChanged;

 private:
  void SetPhase(TurnPhase phase);
  unsigned NewAction();
  void Announce(TurnPhase before);

  TurnPhase _phase = TurnPhase::PlayerInput;
  std::shared_ptr<Engine::LifeToken> _holder;
  std::string _holderName;
  unsigned _actionSerial = 0;  // the last action begun
  unsigned _endedSerial = 0;   // the last action whose round has started
};

}  // namespace Script
