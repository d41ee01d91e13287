/*
 * Counts a buff's turns, stopping at the ends of the int range instead of wrapping.
 */
#include "Assets/Script/Fight/Rules/BuffCount.h"

#include <climits>

namespace Script::Rules {

void BuffCount::Start(int theId, int defaultTime, float theParameter) {
  id = theId;
  // A record of 3 turns starts at 4, so the fourth CountDown is the first to return true.
  time = defaultTime == INT_MAX ? INT_MAX : defaultTime + 1;
  parameter = theParameter;
  _nowTime = time;
  Announce();
}

bool BuffCount::CountDown() {
  if (_nowTime != INT_MIN) --_nowTime;
  Announce();
  return _nowTime <= 0;
}

void BuffCount::AddTime(int value) {
  if (value <= 0) return;
  _nowTime = _nowTime > INT_MAX - value ? INT_MAX : _nowTime + value;
  Announce();
}

void BuffCount::SetNowTime(int value) {
  _nowTime = value;
  Announce();
}

}  // namespace Script::Rules
