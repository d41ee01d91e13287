#include "Assets/Script/Fight/Status/Blood.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Assets/Script/Fight/Tool/Arithmetic.h"

namespace Script::Status {

// The two bars and the label only show the health: a Blood without them keeps an enemy's health
// and decides its death all the same, so each use tests them.
void Blood::ShowNumber() {
  if (currentHpText) currentHpText->text = std::to_string(currentHp);
}

void Blood::Init(int theMaxHp, int theCurrentHp) {
  maxHp = theMaxHp;
  currentHp = theCurrentHp;
  ShowNumber();
  Redraw();
}

int Blood::ChangeHealth(int value) {
  const int result = Change(value);
  if (result != -1) Redraw();
  ShowNumber();
  return result;
}

void Blood::ChangeMaxHealth(int value) {
  ChangeMax(value);
  ShowNumber();
  Redraw();
}

void Blood::ReShow() {
  if (hpImg && hpEffectImg) hpEffectImg->fillAmount = hpImg->fillAmount;
}

void Blood::OnStart() {
  currentHp = maxHp;
  Redraw();
}

void Blood::OnHidden() {
  // The engine stops the slide with the object; the trailing bar stays where it was until ReShow.
  if (_effect) StopSequence(_effect);
  _effect = {};
}

void Blood::Redraw() {
  if (hpImg) hpImg->fillAmount = maxHp != 0 ? static_cast<float>(currentHp) / static_cast<float>(maxHp) : 0.0f;
  if (_effect) StopSequence(_effect);
  _effect = {};
  if (IsActive()) _effect = StartSequence(Effect());
}

Engine::Sequence Blood::Effect() {
  float length = (hpEffectImg && hpImg) ? hpEffectImg->fillAmount - hpImg->fillAmount : 0.0f;
  float elapsed = 0;
  for (;;) {
    Engine::Image* hp = hpImg.Get();
    Engine::Image* effect = hpEffectImg.Get();
    if (!hp || !effect) co_return;
    if (elapsed >= buffTime || length == 0) {
      effect->fillAmount = hp->fillAmount;
      co_return;
    }
    elapsed += DeltaTime();
    float k = std::clamp(elapsed / buffTime, 0.0f, 1.0f);
    float from = hp->fillAmount + length;
    effect->fillAmount = from + (hp->fillAmount - from) * k;
    co_await Engine::NextFrame{};
  }
}

}  // namespace Script::Status
