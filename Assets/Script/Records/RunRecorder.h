// RunRecorder: the fight scene's recorder, made before anything else of the fight so it sees the
// dice as they stand when the fight begins. For a run started afresh it keeps what the player
// does (every press and release by the path of its object, the videos' payouts and ends) and,
// when the run ends (won, lost, or left from the panels), tells it to the run records: the
// history entry, the lifetime figures and the recording. A defeat that a revive undoes is told
// again, under the same entry, once the run really ends.
//
// When the run records hold a recording to play, it plays it instead: the dice are put back where
// the recording found them, the recorded presses and releases go to the same objects at the same
// frames, the videos pay as they paid (no video is asked for), and the player's own taps are kept
// out. At the run's end it says whether the replay came to the recorded end.
#pragma once
#include <string>

#include "Assets/Script/Records/Recording.h"
#include "Engine/Component.h"
#include "Engine/Game.h"
#include "Engine/Ref.h"
#include "Engine/Widgets.h"

namespace Engine {
class SceneObject;
}

namespace Script::Records {

class RunRecorder : public Engine::Component {
 public:
  // The bar a watched replay shows over the fight's controls, which it keeps from the player (set
  // in the scene): what it says, and its speed and stop buttons.
  Engine::Ref<Engine::SceneObject> replayBar;
  Engine::Ref<Engine::TextLabel> replayText;
  // Rule steps per step of the window while the replay plays (1, 2 or 4).
  void SetSpeed(int steps);
  // Back to the history screen, wherever the replay stands.
  void StopWatching();

  void OnCreate() override;
  void OnUpdate(float deltaTime) override;
  void OnDestroyed() override;

  bool Recording() const { return _mode == Mode::Recording; }
  bool Playing() const { return _mode == Mode::Playing; }
  // Frames of the fight so far (the frame the next press would be told under).
  uint32_t Frame() const { return FrameNow(); }
  // While it records, nothing here needs a frame that the game would pass over at rest (frames
  // are counted by the game's time); while it plays, every frame.
  bool AtRest() const override { return !Playing(); }
  const Script::Records::Recording& Taken() const { return _rec; }

  // A stable name of an object: its path from its scene's root, each step "Name" or "Name#k" for
  // the k-th of several shown siblings of that name; "~" before it for the objects that outlive
  // the scenes. Resolve finds it again.
  static std::string PathOf(const Engine::SceneObject& object);
  static Engine::SceneObject* Resolve(Engine::Game& game, const std::string& path);

 private:
  enum class Mode { Off, Recording, Playing };
  void Note(Engine::PointerPhase phase, Engine::SceneObject* target, bool over);
  EndState Now(RunEnd end) const;
  void Finish(RunEnd end);
  void PlayDue();
  void StopPlaying(const std::string& problem);
  void Concluded();
  void ShowReplayText();

  Mode _mode = Mode::Off;
  Script::Records::Recording _rec;
  uint32_t FrameNow() const;
  uint64_t _start = 0;  // the game's timed frames when the fight began
  size_t _next = 0;     // the next recorded input to play
  int _turns = 0;
  int _bankAtStart = 0;  // the banked world money when the fight began
  int _entry = 0;        // the entry a defeat was told under, while a revive may undo it
  bool _ended = false;
  bool _resumed = false;
  bool _concluded = false;  // a replay has come to its end
  EndState _recorded;       // what a recording played ended on
  bool _adsWere = false;
  Engine::Ref<Engine::SceneObject> _pressed;  // a press played, whose release is still to come
};

}  // namespace Script::Records
