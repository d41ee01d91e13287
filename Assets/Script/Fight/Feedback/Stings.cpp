/*
 * Each frame compares whether three panels are open with the frame before, and plays a panel's
 * sound on the change from closed to open.
 */
#include "Assets/Script/Fight/Feedback/Stings.h"

#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Engine/Game.h"

namespace Script::Feedback {

namespace {
bool Shown(const Engine::Ref<Engine::SceneObject>& o) { return o && o->ActiveInHierarchy(); }
}  // namespace

void Stings::OnStart() {
  Adopt(showPropBar, FightContext::Of(GetScene()).showPropBar);
  // The base's per-frame callback tells the frame loop to pass this component over.
  if (!GetGame().Draws()) Component::OnUpdate(0);
}

void Stings::OnUpdate(float) {
  const bool reward = showPropBar && showPropBar->IsRewardOpen();
  const bool win = Shown(winPanel);
  const bool lose = Shown(defeatText);
  if (reward && !_reward && rewardSound) rewardSound->Play();
  if (win && !_win && winSound) winSound->Play();
  if (lose && !_lose && loseSound) loseSound->Play();
  // Stored only after the comparisons, or no opening would ever be noticed; a closed panel clears
  // its flag, so its next opening sounds again.
  _reward = reward;
  _win = win;
  _lose = lose;
}

}  // namespace Script::Feedback
