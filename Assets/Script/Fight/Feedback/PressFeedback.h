// PressFeedback: a click for every press that something on the screen takes (a button, a prop,
// a reward, a slot held for its explanation, a guide page), and a darker look while it is held
// for what is not a button (buttons look pressed by themselves). Beside the rules: it only
// listens to the game's presses. With nothing drawing the frames (headless runs) it does nothing.
#pragma once
#include "Engine/Component.h"
#include "Engine/Media.h"
#include "Engine/Ref.h"
#include "Engine/Widgets.h"

namespace Script::Feedback {

class PressFeedback : public Engine::Component {
 public:
  Engine::Ref<Engine::SoundSource> clickSound;

  void OnCreate() override;
  void OnHidden() override { Restore(); }

 private:
  void Pressed(Engine::Component& taker);
  // Keeps the darker look while the press lasts.
  Engine::Sequence WhileHeld();
  void Restore();  // stops the hold's sequence and gives the look back
  void Unshade();

  Engine::SequenceHandle _whileHeld;

  Engine::Ref<Engine::SceneObject> _held;  // the pressed object that is not a button
  Engine::Ref<Engine::Image> _shaded;
  Engine::Color _restColor;
};

}  // namespace Script::Feedback
