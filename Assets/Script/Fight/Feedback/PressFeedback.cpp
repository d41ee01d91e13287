/*
 * While frames are drawn, clicks for each press taken except on a disabled button, and darkens the
 * image of a pressed non-button until the game's press target changes or this component is hidden.
 */
#include "Assets/Script/Fight/Feedback/PressFeedback.h"

#include "Engine/Game.h"
#include "Engine/SceneObject.h"

namespace Script::Feedback {

namespace {
constexpr float kShade = 0.75f;
}

void PressFeedback::OnCreate() {
  GetGame().AddPressListener(this, [this](Engine::Component& taker) { Pressed(taker); });
}

void PressFeedback::Pressed(Engine::Component& taker) {
  if (!GetGame().Draws()) return;
  auto* button = dynamic_cast<Engine::Button*>(&taker);
  if (button && !button->interactable) return;  // a press on a button that is off says nothing
  if (clickSound) clickSound->Play();
  if (button || !taker.IsActive()) return;
  // A shade still held goes first; otherwise the darkened colour would be saved in _restColor as
  // the normal one.
  Restore();
  if (auto* image = taker.Object().GetComponent<Engine::Image>()) {
    _held = GetGame().PressTarget();
    _shaded = image;
    _restColor = image->color;
    image->color = {_restColor.r * kShade, _restColor.g * kShade, _restColor.b * kShade, _restColor.a};
    _whileHeld = StartSequence(WhileHeld());
  }
}

Engine::Sequence PressFeedback::WhileHeld() {
  for (;;) {
    co_await Engine::NextFrame{};
    if (!_held || GetGame().PressTarget() != _held.Get()) break;
  }
  // Not Restore, which would stop the very sequence this runs in.
  Unshade();
}

void PressFeedback::Restore() {
  StopSequence(_whileHeld);
  Unshade();
}

void PressFeedback::Unshade() {
  if (_shaded) _shaded->color = _restColor;
  _shaded = nullptr;
  _held = nullptr;
}

}  // namespace Script::Feedback
