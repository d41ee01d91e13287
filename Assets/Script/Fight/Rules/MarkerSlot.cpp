/*
 * Brings any number onto slots 0 to 15 before announcing it.
 */
#include "Assets/Script/Fight/Rules/MarkerSlot.h"

namespace Script::Rules {

void MarkerSlot::Step(int value) {
  MoveTo(static_cast<int>((static_cast<long long>(_nowPosition) + value) % RingSize));
}

void MarkerSlot::MoveTo(int position) {
  const int from = _nowPosition;
  // In C++ -1 % 16 is -1; adding 16 gives slot 15.
  _nowPosition = ((position % RingSize) + RingSize) % RingSize;
  if (onMoved) onMoved(from, _nowPosition);
}

}  // namespace Script::Rules
