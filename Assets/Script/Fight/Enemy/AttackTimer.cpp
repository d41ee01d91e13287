#include "Assets/Script/Fight/Enemy/AttackTimer.h"

#include <cstdint>
#include <string>

#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script {

// The label only shows the count; the count works without it, so each use tests it.
void AttackTimer::Show() {
  if (text) text->text = std::to_string(_nowTime);
}

void AttackTimer::Init(int theTime) {
  _nowTime = theTime;
  time = theTime;
  Show();
}

bool AttackTimer::ReduceTime() {
  _nowTime = Tool::Saturate(static_cast<int64_t>(_nowTime) - 1);
  Show();
  return _nowTime <= 0;
}

void AttackTimer::AddTime(int value) {
  _nowTime = Tool::Saturate(static_cast<int64_t>(_nowTime) + value);
  Show();
}

void AttackTimer::ReStartTime() {
  _nowTime = time;
  Show();
}

}  // namespace Script
