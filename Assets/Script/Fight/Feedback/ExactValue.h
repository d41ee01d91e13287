// ExactValue: a long press on a number of the fight screen (the money, the attribute, an enemy's
// status, the upgrade panels) shows it in full, where the label abbreviates it ("12K"). The
// words come from `describe` at the moment the press is long enough; the tip stays until the
// release. Beside the rules: it reads their numbers and changes none.
#pragma once
#include <functional>
#include <string>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Ref.h"
#include "Engine/SceneObject.h"
#include "Engine/Widgets.h"

namespace Script::Feedback {

// The one tip of the scene that every ExactValue shows its words on (built hidden).
class ExactTip : public Engine::Component {
 public:
  Engine::Ref<Engine::TextLabel> text;
  // Words of more than one line (a name and a rule, say) get a wider tip, and past two lines one
  // taller by this much for each further line.
  float wideWidth = 440;
  float lineHeight = 28;
  // Shows `words` near the canvas point `at`, kept on the screen.
  void Show(const std::string& words, Engine::Vec3 at);
  void Hide();

 private:
  // The tip's and its text's sizes as built: the size for one or two lines.
  bool _sized = false;
  Engine::Vec2 _tipSize, _textSize;
};

class ExactValue : public Engine::Component {
 public:
  std::function<std::string()> describe;
  Engine::Vec3 tipOffset{0, 64, 0};  // from the object's centre, in canvas pixels
  float longPressDuration = 0.5f;

  bool OnPointerPressed(const Engine::PointerEvent&) override;
  bool OnPointerReleased(const Engine::PointerEvent&) override;
  void OnHidden() override;

  // The full form of a number that a TextUI label may abbreviate.
  static std::string Full(int value) { return std::to_string(value); }
  // A slot value's effect value as the upgrade panel reads it: whole above 100, else as it is.
  static std::string Full(float value);

 private:
  // Waits out the long press, then shows the tip (stopped by the release).
  Engine::Sequence Hold();
  void HideTip();

  Engine::SequenceHandle _hold;
  bool _shown = false;
};

}  // namespace Script::Feedback
