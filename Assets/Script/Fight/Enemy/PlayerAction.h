// PlayerAction: one action of the fighter's turn, as a value. The enemy bar gives it out when an
// action may start (TryBeginPlayerAction); whoever does the action's work carries it along (the
// board's move, the slot value it lands on, the fighter's walk, the open shop) and ends it, and
// ending it is that action's one EnemyStartRound. It can be moved, never copied, so exactly one
// holder ends it. Dropped before it ends (a kind that forgot, a holder destroyed on the way), it
// says so in the log, naming the action, and ends there: a turn cannot stay stuck.
//
// TurnHold: an action that spans several enemy rounds (ThreeRandomDice's rolls) holds the turn for
// as long as this object lives; between its rounds every tap is refused, and each of its rounds
// is an action of its own, given by NextAction.
#pragma once
#include <memory>
#include <string>

#include "Engine/Ref.h"

namespace Script {

class EnemyBar;

class [[nodiscard]] PlayerAction {
 public:
  // No action: what a refused tap gets.
  PlayerAction() = default;
  PlayerAction(PlayerAction&& other) noexcept;
  // Taking another action over one still under way drops that one first (logged, then ended).
  PlayerAction& operator=(PlayerAction&& other) noexcept;
  PlayerAction(const PlayerAction&) = delete;
  PlayerAction& operator=(const PlayerAction&) = delete;
  ~PlayerAction();

  // True while it holds an action that has not ended.
  explicit operator bool() const { return _live; }
  // Who started it, as the log names it ("MoveTableButton", "a prop", ...).
  const std::string& Name() const { return _name; }
  // The action's enemy's round (EnemyBar.EnemyStartRound); once. Nothing on an empty value.
  void End();

 private:
  friend class EnemyBar;
  // serial 0: the action under way whoever started it (the entries the scene calls directly
  // with no action in hand); ending it is a plain EnemyStartRound and dropping it ends nothing.
  PlayerAction(EnemyBar* bar, std::string name, unsigned serial);
  void Drop();

  Engine::Ref<EnemyBar> _bar;
  std::string _name;
  unsigned _serial = 0;
  bool _live = false;
};

class [[nodiscard]] TurnHold {
 public:
  TurnHold() = default;
  TurnHold(TurnHold&& other) noexcept = default;
  TurnHold& operator=(TurnHold&& other) noexcept;
  TurnHold(const TurnHold&) = delete;
  TurnHold& operator=(const TurnHold&) = delete;
  ~TurnHold();

  explicit operator bool() const { return _token != nullptr; }
  // The next round's action of the holder; empty when the turn is not back with it yet.
  PlayerAction NextAction();
  // Lets go of the turn now (as the end of its life does).
  void Release();

 private:
  friend class EnemyBar;
  TurnHold(EnemyBar* bar, std::string name, std::shared_ptr<Engine::LifeToken> token);

  Engine::Ref<EnemyBar> _bar;
  std::string _name;
  std::shared_ptr<Engine::LifeToken> _token;
};

}  // namespace Script
