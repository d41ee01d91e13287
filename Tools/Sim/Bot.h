// Bot: a simulated player on a game running the real scenes headless. It enters a world from the
// world select as a player does (skipping the opening clip, paging to the world, tapping it in,
// tapping the loading screen once the fight is ready), plays the fight by taps on what the
// screen shows, and ends the run at the win or lose panel. The policy picks every tap; the bot
// only finds what can be tapped and what the screen says about it.
//
// A decision is made only when the screen waits for the player (the controls are back, a panel
// is open); in between the bot steps frames without looking at the scene tree.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Ref.h"
#include "Tools/Sim/Policy.h"
#include "Tools/Sim/RunResult.h"

namespace Script {
class EnemyBar;
class LevelMgr;
class OptionsUIMgr;
class Player;
namespace MoveTable {
class UpgradeUI;
class Rucksack;
}  // namespace MoveTable
namespace Buff {
class BuffBar;
}
namespace Prop {
class ActionPropBar;
class ShowPropBar;
}  // namespace Prop
namespace Select {
class Init;
}
namespace SceneLoad {
class LoadingScreen;
}
}  // namespace Script

namespace Tools::Sim {

class Bot {
 public:
  struct Limits {
    double idleSeconds = 600;      // of game time with no move and no change of scene: stuck
    double runSeconds = 4 * 3600;  // of game time in one run
  };

  // One rule step and whatever the host does with it; by default the headless frame alone. A
  // window's host steps its loop and draws (the benchmarks of the window build).
  using FrameHost = std::function<void()>;

  Bot(Engine::Game& game, Policy& policy, uint64_t seed, Limits limits, FrameHost host = {});

  // Plays one run of `world` from wherever the game stands (a new game, the world select, the
  // loading screen) to its end; the bot stops on the world select once the run is banked, or on
  // the loading screen when the win panel led straight to the next world. shopEquipment: visit
  // the equipment screen first when the policy wants to.
  RunResult PlayRun(int world, bool shopEquipment);

  // Enters `world` as PlayRun does and stops once the fight gives the player the first turn;
  // false when the fight did not come within the limits.
  bool EnterFight(int world);

  // False: the win panel's way on to the next world is not offered (a player who stays in a world).
  bool nextWorldOffered = true;

  // Frames stepped so far by this bot.
  uint64_t Frames() const { return frames_; }

  // Taps since the bot was made (the run's share goes into its result).
  int Taps() const { return taps_; }

 private:
  enum class Step { Waited, Acted, RunOver };

  Step OnSelect(RunResult& run, bool& equipmentVisited, bool shopEquipment);
  Step OnLoading();
  Step OnFight(RunResult& run);
  Step Equipment(RunResult& run);
  void Tap(const Engine::SceneObject& object);
  void Wait();
  // Whether a tap at the object's centre reaches it (nothing lies over it).
  bool Reachable(const Engine::SceneObject& object) const;
  void CacheFight();
  View FightView() const;
  // What a prop's picture and explanation say about it: its kind and first number.
  void DescribeProp(int id, Choice& c) const;
  void EndRun(RunResult& run, bool won);
  Step Decide(std::vector<Choice>& choices, const View& view, RunResult& run);
  static std::string ScreenKey(const std::vector<Choice>& choices, const View& view);

  Engine::Game& game_;
  FrameHost host_;
  Policy& policy_;
  std::mt19937_64 rng_;
  Limits limits_;
  uint64_t frames_ = 0;
  int taps_ = 0;
  uint64_t lastDecision_ = 0;  // the last press of the move button or change of scene
  int lastScene_ = -1;
  int videosThisVisit_ = 0;

  // The fight's parts, found once per fight scene.
  Engine::Ref<Engine::SceneObject> fightRoot_;
  Engine::Ref<Script::EnemyBar> enemyBar_;
  Engine::Ref<Script::LevelMgr> levelMgr_;
  Engine::Ref<Script::OptionsUIMgr> options_;
  Engine::Ref<Script::MoveTable::UpgradeUI> upgrade_;
  Engine::Ref<Script::Prop::ShowPropBar> shop_;
  Engine::Ref<Script::Prop::ActionPropBar> propBar_;
  Engine::Ref<Script::MoveTable::Rucksack> rucksack_;
  Engine::Ref<Script::Buff::BuffBar> buffBar_;
  std::map<int, std::string> slotKinds_;                    // slot value id -> kind
  std::map<int, std::pair<std::string, float>> propKinds_;  // prop id -> kind, first number
  bool propPending_ = false;  // a prop was tapped; whether it acted shows once the screen moves on
  Engine::Ref<Engine::SceneObject> pendingProp_;
  // Counts the tapped prop as used once it is gone or has taken the controls away.
  void SettlePendingProp(RunResult& run, bool controlsShown);
  Engine::Ref<Engine::SceneObject> moveButton_;
  Engine::Ref<Engine::SceneObject> upgradeButton_;
  bool reviveAsked_ = false;  // the revive's video is on its way
  uint64_t reviveAskedAt_ = 0;
  bool over_ = false;  // the run has ended; the panel's tap leads on
  bool stopAtFirstTurn_ = false;
  // Taps that changed nothing, counted while the screen stays the same.
  const Engine::SceneObject* lastTap_ = nullptr;
  std::string screenKey_;
  std::map<const Engine::SceneObject*, int> futile_;
};

}  // namespace Tools::Sim
