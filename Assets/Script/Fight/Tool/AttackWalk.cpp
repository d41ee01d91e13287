#include "Assets/Script/Fight/Tool/AttackWalk.h"

namespace Script::Tool {

AttackWalk::AttackWalk(float outward, float speed, const char* moveId, const char* attackId, float attackStopTime)
    : _outward(outward), _speed(speed), _moveId(moveId), _attackId(attackId), _attackStopTime(attackStopTime) {}

void AttackWalk::Start(uint64_t frame) {
  _startAttack = true;
  _orderFrame = frame;
  _ordered = true;
}

void AttackWalk::WalkTo(Engine::SceneObject& body, Engine::Vec3 target, float deltaTime) const {
  body.SetWorldPosition(Engine::Vec3::MoveTowards(body.WorldPosition(), target, _speed * deltaTime));
}

AttackWalk::Event AttackWalk::Step(const Figure& figure, Engine::Vec3 attackPosition, Engine::Vec3 idlePosition,
                                   float deltaTime, uint64_t frame) {
  // The frame of the order itself belongs to whatever gave it.
  if (_ordered && frame == _orderFrame) return Event::None;
  _ordered = false;
  auto flag = [&](const char* name) { return figure.animator && figure.animator->GetBool(name); };
  auto setFlag = [&](const char* name, bool value) {
    if (figure.animator) figure.animator->SetBool(name, value);
  };
  // Arrival is tested on x alone, at the start of the frame.
  const float x = figure.body.WorldPosition().x * _outward;

  if (_startAttack) {
    if (x < attackPosition.x * _outward) {
      if (!flag(_moveId)) {
        setFlag(_moveId, true);
        if (figure.moveSound) figure.moveSound->Play();
      }
      WalkTo(figure.body, attackPosition, deltaTime);
      return Event::None;
    }
    Event event = Event::None;
    if (!_attacking) {
      // The attack animation clears the flag when it takes it up; a new swing waits for that.
      if (!flag(_attackId)) {
        setFlag(_attackId, true);
        _attacking = true;
      }
    } else {
      if (_attackStopTime.IsTime()) {
        _attackStopTime.ClearTime();
        _attacking = false;
        _startAttack = false;
        _returnMove = true;
        if (figure.attackSound) figure.attackSound->Play();
        event = Event::Hit;
      }
      // The hit frame counts too: the next pause starts from this frame's time.
      _attackStopTime.Timing(deltaTime);
    }
    return event;
  }
  if (_returnMove) {
    if (x > idlePosition.x * _outward) {
      WalkTo(figure.body, idlePosition, deltaTime);
      return Event::None;
    }
    _returnMove = false;
    setFlag(_moveId, false);
    return Event::Back;
  }
  return Event::None;
}

}  // namespace Script::Tool
