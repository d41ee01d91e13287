// FighterStats: the fighter's two numbers, the attribute (attack power and life at once) and the
// run's money, with the rules that bound them. A plain object: the fighter's component holds one,
// shows what it announces, and a test can drive it with no scene.
#pragma once
#include <functional>

namespace Script::Rules {

class FighterStats {
 public:
  int Attribute() const { return _attribute; }
  int Money() const { return _money; }

  // Both numbers at once (a start, a resumed run, a revive).
  void Set(int money, int attribute);
  // Money saturates at the int range and never drops below 0.
  void ChangeMoney(int value);
  // Any sign; saturates at the int range.
  void ChangeAttribute(int value);
  // At 0 or below the fighter is down.
  bool Down() const { return _attribute <= 0; }

  // Called after every change with the new value (also when the value stays the same).
  std::function<void(int money)> onMoneyChanged;
  std::function<void(int attribute)> onAttributeChanged;

 private:
  int _attribute = 0;
  int _money = 0;
};

}  // namespace Script::Rules
