// ThreeRandomDice: three moves of 1 to 5 slots, one after the other, each starting once the board
// has come to rest after the last one; each move gives the enemy one round more before it attacks.
// The rolls stop early when the enemy dies or the fighter is defeated.
//
// The rolls span several enemy rounds, during which the prop bar (and so the prop) is hidden and
// gets no frames: they run as a sequence of the board, which is always shown, and the sequence
// reads the prop again every frame and ends if it is gone. The prop holds the turn from the tap
// to its end (a TurnHold it keeps), so no other tap starts an action between its rolls, and the
// controls stay hidden between them. Each roll is an action: the first the tap's, the others the
// hold's.
#pragma once
#include "Assets/Script/Fight/Prop/Prop.h"
#include "Engine/Sequence.h"

namespace Script::Prop {

class ThreeRandomDice : public Prop {
 public:
  // Starts the rolls; the prop stays in its slot until they end.
  void Effect(PlayerAction action) override;
  // The rolls are under way.
  bool IsRolling() const { return _startEffect; }

  void OnDestroyed() override;

 private:
  static Engine::Sequence Rolls(Engine::Ref<ThreeRandomDice> dice);
  // One frame of the rolls; false once they have ended (and the prop is destroyed).
  bool Step();
  // The rolls are over: the turn goes back, then the prop goes.
  void End();
  // Gives back the turn (and the controls, when hidden between two rolls); once.
  void LetGo();

  bool _startEffect = false;    // the rolls are under way
  bool _startRollDice = false;  // a roll has started and the board has not come to rest since
  int _maxCount = 3;
  int _nowCount = 0;
  bool _controlsHeldBack = false;  // between two rolls: the controls hidden again by the prop
  TurnHold _hold;                  // the prop's hold of the turn, from the tap to the rolls' end
  PlayerAction _tap;               // the tap's action, until the first roll takes it
};

}  // namespace Script::Prop
