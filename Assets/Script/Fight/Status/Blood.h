// Blood: an enemy's health, with a fill bar, a number label and a trailing bar that slides after
// the main bar for a moment whenever the health changes. It decides when a change is fatal.
#pragma once
#include "Assets/Script/Fight/Rules/EnemyNumbers.h"
#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Sequence.h"
#include "Engine/Widgets.h"

namespace Script::Status {

// Its numbers (maxHp, currentHp) and their rule are the EnemyHealth it is; it draws them.
class Blood : public Engine::Component, public Rules::EnemyHealth {
 public:
  Engine::Ref<Engine::Image> hpImg;
  Engine::Ref<Engine::Image> hpEffectImg;  // drawn behind hpImg
  Engine::Ref<Engine::TextLabel> currentHpText;
  float buffTime = 0.5f;  // seconds the trailing bar takes to catch up

  void Init(int theMaxHp, int theCurrentHp);
  // Negative value = damage. Answers -1 when fatal (health left unchanged), maxHp - n when healing
  // overflowed the maximum, else 0.
  int ChangeHealth(int value);
  void ChangeMaxHealth(int value);
  // Puts the trailing bar on the health fill at once.
  void ReShow();
  int GetCurrentHp() const { return currentHp; }
  int GetMaxHp() const { return maxHp; }

  void OnStart() override;
  void OnHidden() override;

 private:
  void Redraw();
  void ShowNumber();
  Engine::Sequence Effect();
  Engine::SequenceHandle _effect;
};

}  // namespace Script::Status

// The health bar is known as Blood everywhere the fight's code and records name it.
using Blood = Script::Status::Blood;
