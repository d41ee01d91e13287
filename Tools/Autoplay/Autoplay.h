// Autoplay: a seeded player for the headless backend. It enters the fight as the world select
// does (the stored run resumed when there is one, else a new run of world 1), then plays: the move
// button, now and then an upgrade, a random reward entry, the shop left at once, until the win or
// the lose panel opens. It reports what the run saves, line by line:
//   start resumed R world W level L money M attribute A enemyAttack E grades g0,..,g15 props p0,..
//       the fight as the set-up left it (live values);
//   save level L money M attribute A enemyAttack E grades ... props ...
//       the run record in the store after the frame that saved it (the set-up, each next level);
//   end win|lose frames N
// Everything is driven by the seed: the policy's own choices and the game's dice.
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"

namespace Tools {

class Autoplay {
 public:
  enum class Outcome { Running, Won, Lost, Stuck };

  // `report` receives each line (without its newline).
  Autoplay(Engine::Game& game, uint64_t seed, std::function<void(const std::string&)> report);

  // Enters the fight scene: resumes the stored run, or starts world 1 afresh.
  void Start();
  // One decision and the frame it takes (a tap steps its own frame).
  Outcome Step();
  // Steps until the run ends or maxFrames frames have passed (then Stuck).
  Outcome Play(uint64_t maxFrames);

  uint64_t Frames() const { return frames_; }

 private:
  void Act();
  void Tap(const Engine::SceneObject& object);
  void ReportAfterFrame();
  std::string RunRecord() const;

  Engine::Game& game_;
  Engine::HeadlessRunner runner_;
  std::mt19937_64 rng_;
  std::function<void(const std::string&)> report_;
  bool started_ = false;
  int reportedLevel_ = -1;
  uint64_t frames_ = 0;
  Outcome outcome_ = Outcome::Running;
};

}  // namespace Tools
