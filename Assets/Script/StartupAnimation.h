// StartupAnimation: the title artwork's animation and the opening clip of scene 1. The clip
// covers the screen until it has played to its end or the player taps, and then its object is
// gone. It plays once a program run: not again when scene 1 comes back after a fight, and not at
// all when scene 1 only passes through to resume a run. After the first start it has played at,
// it is left out, unless the player turns that off in the settings. A clip whose file comes after
// the start (the browser's) starts when the file is here, if the player has not begun by then.
#pragma once
#include "Engine/Component.h"
#include "Engine/Media.h"

namespace Script {

class StartupAnimation : public Engine::Component {
 public:
  static constexpr int TitleFlag = 1;  // the title artwork's flag, by numeric id

  Engine::Ref<Engine::Animator> animator;      // the title artwork's animation
  Engine::Ref<Engine::SceneObject> StartMove;  // carries the opening clip's player; none once it ended

  void OnCreate() override;
  void OnUpdate(float deltaTime) override;

  // The clip's end-of-video notification (also what a tap does).
  void OnVideoEnd();

 private:
  // Marks the opening as seen for this program run; answers whether it had been already.
  bool SeenThisRun();
  // Shows the cover in front and starts its clip (the rest of the creation steps).
  void StartClip(Engine::VideoPlayer* player);
  void RemoveCover();

  Engine::Ref<Engine::VideoPlayer> _player;
  Engine::Ref<Engine::VideoPlayer> _waitingFor;  // the clip whose file is still on its way
};

}  // namespace Script
