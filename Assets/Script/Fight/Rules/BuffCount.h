// BuffCount: one held buff's numbers, its kind, its strength and the turns it has left, with the
// rules of its count (a start at the record's turns and one more, a count-down once a turn, a
// refresh back to the full count, a lengthening by a positive number only). A plain object: the
// buff's icon holds one and shows the count it announces; a test drives it with no scene.
#pragma once
#include <functional>

namespace Script::Rules {

class BuffCount {
 public:
  int id = 0;    // the buff's kind (its BuffType value)
  int time = 0;  // the full count: the record's defaultTime + 1
  float parameter = 0;

  // A new buff of `defaultTime` turns: the full count is one more, and so is the count left.
  void Start(int theId, int defaultTime, float theParameter);
  // One turn down; true when the buff has run out (0 or below).
  bool CountDown();
  // Only a positive value lengthens the buff.
  void AddTime(int value);
  // Back to the full count. The count shown catches up at the next count-down.
  void Refresh() { _nowTime = time; }
  int NowTime() const { return _nowTime; }
  // The count left set as it was (a run taken up again); announced like any change.
  void SetNowTime(int value);

  // After a change of the count that is shown at once (start, count-down, lengthening, set).
  std::function<void(int nowTime)> onCountChanged;

 private:
  void Announce() {
    if (onCountChanged) onCountChanged(_nowTime);
  }
  int _nowTime = 0;
};

}  // namespace Script::Rules
