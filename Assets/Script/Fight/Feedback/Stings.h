// Stings: the short sounds of the fight's big moments: the reward panel opening, the win and the
// defeat. It watches the panels the rules open and changes nothing. With nothing drawing the
// frames (headless runs) it does nothing.
#pragma once
#include "Engine/Component.h"
#include "Engine/Media.h"
#include "Engine/Ref.h"
#include "Engine/SceneObject.h"

namespace Script::Prop {
class ShowPropBar;
}

namespace Script::Feedback {

class Stings : public Engine::Component {
 public:
  Engine::Ref<Prop::ShowPropBar> showPropBar;   // its reward opening
  Engine::Ref<Engine::SceneObject> winPanel;    // shown: the world is won
  Engine::Ref<Engine::SceneObject> defeatText;  // shown: the fighter fell (not the settings)
  Engine::Ref<Engine::SoundSource> rewardSound;
  Engine::Ref<Engine::SoundSource> winSound;
  Engine::Ref<Engine::SoundSource> loseSound;

  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  // Sounds when a panel opens: it follows what others open.
  bool AtRest() const override { return true; }

 private:
  bool _reward = false, _win = false, _lose = false;
};

}  // namespace Script::Feedback
