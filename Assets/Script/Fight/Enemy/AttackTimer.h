// AttackTimer: the enemy's attack countdown, in fighter turns, shown on a label.
#pragma once
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Widgets.h"

namespace Script {

class AttackTimer : public Engine::Component {
 public:
  Engine::Ref<Engine::Image> attackTimeImage;
  int time = 0;  // the count a restart returns to
  Engine::Ref<Engine::TextLabel> text;

  void Init(int theTime);
  // Counts one turn down; true when the enemy attacks now (count 0 or below).
  bool ReduceTime();
  void AddTime(int value);
  void ReStartTime();
  int NowTime() const { return _nowTime; }

 private:
  void Show();
  int _nowTime = 0;
};

}  // namespace Script
