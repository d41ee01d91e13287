/*
 * Shows a value's description in a tip during a long press. A press starts the Hold sequence,
 * which waits, asks `describe` for the words and passes them to the scene's ExactTip; release or
 * hiding takes the tip away. The tip is shared by the scene, so _shown records whether this object
 * opened it.
 */
#include "Assets/Script/Fight/Feedback/ExactValue.h"

#include <algorithm>
#include <cmath>

#include "Assets/Script/Fight/TextUI.h"
#include "Engine/Canvas.h"
#include "Engine/Scene.h"

namespace Script::Feedback {

namespace {

// A point of the object's own space on the canvas (the fight world has 96 canvas pixels a unit).
Engine::Vec3 OnCanvas(const Engine::SceneObject& o) {
  Engine::Vec3 p = o.WorldPosition();
  if (o.GetSpace() == Engine::Space::Canvas) return p;
  return Engine::Canvas::FromWorld(p);
}

}  // namespace

void ExactTip::Show(const std::string& words, Engine::Vec3 at) {
  // The sizes set in the scene are kept once, because Show overwrites them; starting from the
  // current size would make the tip taller with each long text.
  if (!_sized) {
    _sized = true;
    _tipSize = Object().size;
    if (text) _textSize = text->Object().size;
  }
  const int lines = 1 + static_cast<int>(std::count(words.begin(), words.end(), '\n'));
  Engine::Vec2 tip = _tipSize, inner = _textSize;
  if (lines > 1) {
    // The scene's height serves for up to two lines: 2 lines add nothing, 4 lines add two
    // lineHeights. The width never shrinks below the scene's own.
    const float taller = lineHeight * static_cast<float>(std::max(lines - 2, 0));
    const float wider = std::max(wideWidth - tip.x, 0.0f);
    tip = {tip.x + wider, tip.y + taller};
    inner = {inner.x + wider, inner.y + taller};
  }
  Object().size = tip;
  if (text) text->Object().size = inner;
  const float half = tip.x / 2;
  const float halfHeight = tip.y / 2;
  // Keeps the whole tip on the canvas with 4 pixels to spare: a tip 200 wide has its centre at x
  // 104 or more. std::clamp needs low <= high, so the tip must fit the canvas less 8 pixels each
  // way.
  at.x = std::clamp(at.x, half + 4, Engine::Canvas::kWidth - half - 4);
  at.y = std::clamp(at.y, halfHeight + 4, Engine::Canvas::kHeight - halfHeight - 4);
  Object().localPosition = at;
  if (text) text->text = words;
  Object().SetActive(true);
}

void ExactTip::Hide() { Object().SetActive(false); }

std::string ExactValue::Full(float value) {
  // Above 100 the fraction is cut, not rounded: 250.75 gives "250", while 100 itself still goes to
  // RealForm.
  if (value > 100) return std::to_string(static_cast<long long>(std::trunc(static_cast<double>(value))));
  return TextUI::RealForm(value);
}

bool ExactValue::OnPointerPressed(const Engine::PointerEvent&) {
  // A second press restarts the wait instead of leaving two sequences running.
  StopSequence(_hold);
  _hold = StartSequence(Hold());
  return true;
}

bool ExactValue::OnPointerReleased(const Engine::PointerEvent&) {
  StopSequence(_hold);
  HideTip();
  return true;
}

Engine::Sequence ExactValue::Hold() {
  co_await Engine::Wait{longPressDuration};
  if (!describe) co_return;
  if (auto* tip = GetScene().FindComponent<ExactTip>()) {
    tip->Show(describe(), OnCanvas(Object()) + tipOffset);
    _shown = true;
  }
}

void ExactValue::OnHidden() { HideTip(); }  // its sequences stop by themselves

void ExactValue::HideTip() {
  // A short tap opened no tip, so its release must not close one that another object is showing.
  if (!_shown) return;
  _shown = false;
  if (auto* tip = GetScene().FindComponent<ExactTip>()) tip->Hide();
}

}  // namespace Script::Feedback
