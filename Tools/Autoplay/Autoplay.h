// Autoplay: a seeded player for the headless backend that plays the whole game, from scene 0 on,
// for as long as it is asked to: the simulator's bot (Tools/Sim) makes the taps, mostly greedy and
// now and then at random, so that it skips the opening, buys equipment levels with world money or
// by a video, enters a world, taps through the loading screen, fights (moves, slot upgrades,
// props, rewards, the shop), and at the end of a run revives by a video, restarts, goes on to the
// next world or back to the world select. Between its turns the player also opens the settings
// now and then, and goes on fighting, restarts or goes back to the world select from there. A run
// in progress in the store is resumed the way the game does it, through the world select and the
// loading screen.
//
// Every frame may be paced (a sleep after it), and a new screen is looked at a little longer, so
// that a run lasts long enough to be interrupted anywhere. It reports line by line:
//   at S WHERE    the screen changed: S the scene, WHERE one of start, select, equipment, loading,
//                 fight, reward, shop, event, settings, lose, win
//   select now N max M bank B        the world select as it opened (the world shown, the highest
//                                    world on offer, the bank as the label shows it)
//   equipment levels l0,l1,..        the equipment screen as it opened: each row's level
//   start resumed R world W level L money M attribute A enemyAttack E grades g0,..,g15 props p0,..
//                                    the fight as its set-up left it (live values)
//   end win|lose world W level L     a run ended in a win or a defeat (not one left from the settings)
//   stuck: WHY                       the bot found nothing to do for ten minutes of game time
// Everything is driven by the seed: the player's choices and the game's dice.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "Engine/Game.h"
#include "Engine/Ref.h"
#include "Tools/Sim/GreedyPolicy.h"
#include "Tools/Sim/Policy.h"
#include "Tools/Sim/RandomPolicy.h"

namespace Script {
class LevelMgr;
namespace Select {
class Init;
}
}  // namespace Script

namespace Tools {

class Autoplay {
 public:
  enum class Outcome { Done, Stuck };

  // `report` receives each line (without its newline). `runs`: the number of runs to play to
  // their end in a win or a defeat; 0 plays on for ever. `pace`: the sleep after every frame.
  Autoplay(Engine::Game& game, uint64_t seed, int runs, std::chrono::microseconds pace,
           std::function<void(const std::string&)> report);

  // Loads scene 0, as the game does at start, and plays.
  Outcome Play();

 private:
  // Greedy most of the time, now and then any tap on offer.
  class Mixed final : public Sim::Policy {
   public:
    std::string Name() const override { return "mixed"; }
    size_t Choose(const std::vector<Sim::Choice>& choices, const Sim::View& view, std::mt19937_64& rng) override;
    bool WantsEquipment(const Sim::View&) const override { return true; }

   private:
    Sim::GreedyPolicy greedy_;
    Sim::RandomPolicy random_;
  };

  // The bot's frame: one rule step, what it shows, the pace; then, between turns, the settings.
  void Frame();
  void Step();
  void Settings();
  void Tap(const Engine::SceneObject& object);
  // Whether a tap at the object's centre reaches it (it is shown and nothing lies over it).
  bool Reachable(const Engine::SceneObject* object) const;
  bool Chance(double p);

  std::string Where() const;
  void ReportAfterFrame(const Engine::Scene* before);

  Engine::Game& game_;
  std::mt19937_64 rng_;
  int runs_;
  std::chrono::microseconds pace_;
  std::function<void(const std::string&)> report_;
  Mixed policy_;

  std::string where_;
  bool inSettings_ = false;
  bool leftFromSettings_ = false;  // the run was left from the settings panel
  // The world select of this visit of scene 1, and what it was reported to show.
  Engine::Ref<Script::Select::Init> select_;
  bool selectReported_ = false;
  bool equipmentReported_ = false;
  // The fight being played: its set-up is reported after the first frame it ran.
  Engine::Ref<Script::LevelMgr> fight_;
  bool fightReported_ = false;
  int fightWorld_ = 0;
};

}  // namespace Tools
