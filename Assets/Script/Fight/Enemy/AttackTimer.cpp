#include "Assets/Script/Fight/Enemy/AttackTimer.h"

#include <cstdint>
#include <string>

#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script {

// The label only shows the count; the count works without it, so each use tests it.
void AttackTimer::Show() {
  if (text) text->text = std::to_string(NowTime());
}

void AttackTimer::Init(int theTime) {
  Start(theTime);
  Show();
}

bool AttackTimer::ReduceTime() {
  const bool attacks = CountDown();
  Show();
  return attacks;
}

void AttackTimer::AddTime(int value) {
  Lengthen(value);
  Show();
}

void AttackTimer::ResumeTime(int theTime, int nowTime) {
  Resume(theTime, nowTime);
  Show();
}

void AttackTimer::ReStartTime() {
  Restart();
  Show();
}

}  // namespace Script
