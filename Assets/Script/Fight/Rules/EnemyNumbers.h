// EnemyHealth and Countdown: an enemy's health and its attack countdown as plain numbers with
// their rules. The health bar (Blood) and the attack timer (AttackTimer) are these numbers with
// their pictures and labels on top: they keep the fields by their names and show each change.
#pragma once

namespace Script::Rules {

struct EnemyHealth {
  int maxHp = 100;
  int currentHp = 100;

  // Negative value = damage. Answers -1 when fatal (health left unchanged), maxHp - n when healing
  // overflowed the maximum (the health stops at maxHp), else 0.
  int Change(int value);
  // The maximum moves by `value`; a raise heals by as much, a cut never leaves more than the maximum.
  void ChangeMax(int value);
};

class Countdown {
 public:
  int time = 0;  // the count a restart returns to

  void Start(int theTime);
  // One turn down; true when the count has run out (0 or below).
  bool CountDown();
  // Any sign; saturates at the int range.
  void Lengthen(int value);
  void Restart() { _nowTime = time; }
  // The count as it stood (a run taken up again).
  void Resume(int theTime, int nowTime) {
    time = theTime;
    _nowTime = nowTime;
  }
  int NowTime() const { return _nowTime; }

 private:
  int _nowTime = 0;
};

// The enemy's attack after a change of `value` is taken off it (a negative value raises it); never
// below 0.
int ChangedAttack(int attack, int value);

}  // namespace Script::Rules
