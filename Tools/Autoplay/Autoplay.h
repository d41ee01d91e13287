// Autoplay: a seeded player for the headless backend that plays the whole game as a player does,
// from scene 0 on: it skips the opening, sometimes buys equipment levels (with world money or by a
// video) and enters a world from the world select, taps through the loading screen, fights (moves,
// slot upgrades, props, rewards, the shop, the settings), and at the end of a run revives by a
// video, restarts, goes on to the next world or back to the world select. A run in progress in the
// store is resumed the way the game does it, through the world select and the loading screen.
// It looks at the screen for a few frames before each tap, as a player would, so that every screen
// lasts a while.
//
// It reports line by line:
//   tap NAME      it taps the object of that name (the frame of the tap follows)
//   at S WHERE    the screen changed: S the scene, WHERE one of start, select, equipment, loading,
//                 fight, reward, shop, event, settings, lose, win
//   select now N max M bank B        the world select as it opened (the world shown, the highest
//                                    world on offer, the bank as the label shows it)
//   equipment levels l0,l1,..        the equipment screen as it opened: each row's level
//   start resumed R world W level L money M attribute A enemyAttack E grades g0,..,g15 props p0,..
//                                    the fight as its set-up left it (live values)
//   end win|lose world W level L frames N   a run ended (the win panel; a defeat not revived)
//   stuck in WHERE                   nothing moved for two minutes of game time
// Everything is driven by the seed: the player's choices and the game's dice.
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Engine/Backend/Headless/HeadlessBackend.h"
#include "Engine/Game.h"
#include "Engine/Ref.h"

namespace Script {
class LevelMgr;
namespace Select {
class Init;
}
}  // namespace Script

namespace Tools {

class Autoplay {
 public:
  enum class Outcome { Running, Done, Stuck };

  // `report` receives each line (without its newline). `runs`: the number of runs to play to
  // their end (a win or a defeat), after which Step answers Done; 0 plays on for ever.
  Autoplay(Engine::Game& game, uint64_t seed, int runs, std::function<void(const std::string&)> report);

  // Loads scene 0, as the game does at start.
  void Start();
  // One decision and the frames it takes.
  Outcome Step();

  uint64_t Frames() const { return frames_; }
  int RunsEnded() const { return runsEnded_; }

 private:
  void Act();
  void OnSelect();
  void OnEquipment();
  void OnLoading();
  void OnFight(const std::string& where);
  void OnControls();
  void EndRun(bool won);

  void Frame();
  void Tap(const Engine::SceneObject& object);
  // Taps the shown button of that name below `root`, if a tap there reaches it.
  bool TapNamed(Engine::SceneObject* root, const char* name);
  bool Reachable(const Engine::SceneObject* object) const;
  bool Chance(double p);
  template <class T>
  T& Pick(std::vector<T>& items) {
    return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(rng_)];
  }
  bool VideoOnItsWay() const;
  // Every shown object below `root` that carries a T.
  template <class T>
  static void Collect(Engine::SceneObject* root, std::vector<Engine::SceneObject*>& out) {
    if (!root || !root->ActiveInHierarchy()) return;
    if (root->GetComponent<T>()) out.push_back(root);
    for (Engine::SceneObject* child : root->Children()) Collect<T>(child, out);
  }

  std::string Where() const;
  void ReportAfterFrame(const Engine::Scene* before);

  Engine::Game& game_;
  Engine::HeadlessRunner runner_;
  std::mt19937_64 rng_;
  int runs_;
  std::function<void(const std::string&)> report_;

  uint64_t frames_ = 0;
  uint64_t lastAction_ = 0;
  int hold_ = 0;  // frames to look before the next tap
  int runsEnded_ = 0;
  bool done_ = false;
  Outcome outcome_ = Outcome::Running;

  std::string where_;
  // The select screen of this visit of scene 1.
  Engine::Ref<Script::Select::Init> select_;
  bool selectReported_ = false;
  bool equipmentDecided_ = false;
  bool equipmentReported_ = false;
  int targetWorld_ = 1;
  int equipmentTaps_ = 0;
  // The fight being played: its set-up is reported after the first frame it ran.
  Engine::Ref<Script::LevelMgr> fight_;
  bool fightReported_ = false;
  bool runOver_ = false;  // the end panel was tapped; frames until the scene goes
  int fightWorld_ = 0;
};

}  // namespace Tools
