// MarkerSlot: where the board's marker stands on the ring of 16, as a plain number with the ring's
// rule (a step past the last slot comes round to the first, a step back from the first to the
// last). The board holds one, lights the slot it announces and reads the value under it.
#pragma once
#include <functional>

namespace Script::Rules {

class MarkerSlot {
 public:
  static constexpr int RingSize = 16;

  int Position() const { return _nowPosition; }
  // `value` slots on (negative: back), round the ring.
  void Step(int value);
  // Straight to a slot (a run taken up again); any number is brought onto the ring.
  void MoveTo(int position);

  // After every change: where the marker was and where it is now.
  std::function<void(int from, int to)> onMoved;

 private:
  int _nowPosition = 0;
};

}  // namespace Script::Rules
