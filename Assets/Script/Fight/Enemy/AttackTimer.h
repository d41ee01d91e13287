// AttackTimer: the enemy's attack countdown, in fighter turns, shown on a label.
#pragma once
#include "Assets/Script/Fight/Rules/EnemyNumbers.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Widgets.h"

namespace Script {

// Its count and the count's rule are the Countdown it is; it shows the count on its label.
class AttackTimer : public Engine::Component, public Rules::Countdown {
 public:
  Engine::Ref<Engine::Image> attackTimeImage;
  Engine::Ref<Engine::TextLabel> text;

  void Init(int theTime);
  // Counts one turn down; true when the enemy attacks now (count 0 or below).
  bool ReduceTime();
  void AddTime(int value);
  void ReStartTime();
  // The count as it stood when the run was kept (a run taken up again).
  void ResumeTime(int theTime, int nowTime);

 private:
  void Show();
};

}  // namespace Script
