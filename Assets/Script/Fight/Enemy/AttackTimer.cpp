#include "Assets/Script/Fight/Enemy/AttackTimer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace Script {

void AttackTimer::Show() {
  if (text) text->text = std::to_string(_nowTime);
}

void AttackTimer::Init(int theTime) {
  _nowTime = theTime;
  time = theTime;
  Show();
}

bool AttackTimer::ReduceTime() {
  if (_nowTime > INT_MIN) --_nowTime;
  Show();
  return _nowTime <= 0;
}

void AttackTimer::AddTime(int value) {
  _nowTime = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(_nowTime) + value, INT_MIN, INT_MAX));
  Show();
}

void AttackTimer::ReStartTime() {
  _nowTime = time;
  Show();
}

}  // namespace Script
