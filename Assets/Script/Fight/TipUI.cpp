/*
 * Runs a hint as two sequences started together: one raises the opacity, the other waits, fades
 * out and then hides the panel.
 */
#include "Assets/Script/Fight/TipUI.h"

#include <algorithm>

namespace Script {

void TipUI::OnCreate() {
  if (hintPanel) hintPanel->SetActive(false);
}

void TipUI::SetOpacity(float alpha) {
  if (opacityGroup) opacityGroup->alpha = alpha;
}

void TipUI::ShowHint(const std::string& message) {
  if (hintText) hintText->text = message;
  if (hintPanel) hintPanel->SetActive(true);
  StartSequence(FadeIn());
  // With the default times the fade-in ends near 0.3 s, the fade-out starts near 1 s and the panel
  // goes near 1.3 s.
  StartSequence(HideAfterDelay());
}

Engine::Sequence TipUI::FadeIn() {
  float elapsed = 0;
  while (elapsed < fadeDuration) {
    SetOpacity(std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
    elapsed += DeltaTime();
    co_await Engine::NextFrame{};
  }
  // The loop ends without drawing the full ratio, so the end value is set here.
  SetOpacity(1);
}

Engine::Sequence TipUI::FadeOut() {
  float elapsed = 0;
  while (elapsed < fadeDuration) {
    SetOpacity(1 - std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
    elapsed += DeltaTime();
    co_await Engine::NextFrame{};
  }
  SetOpacity(0);
}

Engine::Sequence TipUI::HideAfterDelay() {
  co_await Engine::Wait{displayTime};
  Engine::SequenceHandle fade = StartSequence(FadeOut());
  co_await Engine::WaitFor{fade};
  if (hintPanel) hintPanel->SetActive(false);
}

}  // namespace Script
