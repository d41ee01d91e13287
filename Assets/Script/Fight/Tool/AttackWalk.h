// AttackWalk: the attack run that the fighter and every enemy play alike. Ordered by Start, it
// walks the figure out to the attack position (from the next frame on), sets the attack flag once
// the flag reads clear, pauses, reports the hit, walks back and reports the return. The owner
// does the hit and what follows the return; the walk only moves, flags and plays the sounds.
#pragma once
#include <cstdint>

#include "Assets/Script/Fight/Tool/Time/OwnTime.h"
#include "Engine/Math.h"
#include "Engine/Media.h"
#include "Engine/SceneObject.h"

namespace Script::Tool {

class AttackWalk {
 public:
  // What a frame of the walk came to.
  enum class Event { None, Hit, Back };

  // What walks: the body that moves and carries the flags, and the two sounds. Null animator or
  // sounds: the flags read clear and setting them, or playing, does nothing.
  struct Figure {
    Engine::SceneObject& body;
    Engine::Animator* animator;
    Engine::SoundSource* moveSound;
    Engine::SoundSource* attackSound;
  };

  // outward: +1 when the attack position lies to the right of where the figure stands (the
  // fighter), -1 when to the left (the enemies).
  AttackWalk(float outward, float speed, const char* moveId, const char* attackId, float attackStopTime);

  // The order, given in frame `frame`: the walk starts in the frame after it.
  void Start(uint64_t frame);
  // One frame of the walk; `frame` is the game's frame number.
  Event Step(const Figure& figure, Engine::Vec3 attackPosition, Engine::Vec3 idlePosition, float deltaTime,
             uint64_t frame);

  bool StartAttack() const { return _startAttack; }
  bool Attacking() const { return _attacking; }
  bool ReturnMove() const { return _returnMove; }
  bool Running() const { return _startAttack || _returnMove; }
  // Neither walking nor ordered to: a Step would do nothing.
  bool Still() const { return !Running() && !_ordered; }
  const Time::OwnTime& AttackStopTime() const { return _attackStopTime; }

 private:
  void WalkTo(Engine::SceneObject& body, Engine::Vec3 target, float deltaTime) const;

  float _outward;
  float _speed;
  const char* _moveId;
  const char* _attackId;
  bool _startAttack = false;  // walking out or standing at the attack position
  bool _attacking = false;    // the attack flag is set and the pause runs
  bool _returnMove = false;   // walking back
  Time::OwnTime _attackStopTime;
  uint64_t _orderFrame = 0;
  bool _ordered = false;
};

}  // namespace Script::Tool
