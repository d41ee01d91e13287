// Policy: how a simulated player chooses among the taps the screen offers at a decision. The bot
// lists what a player could tap (the move button, an upgrade, a prop, a reward entry, a shop
// offer, a panel's buttons, an equipment row) with what the screen shows about it; the policy
// answers the index of its pick.
#pragma once
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tools::Sim {

enum class ChoiceKind {
  Move,            // the move button
  Upgrade,         // the upgrade button of the panel over the marker's slot
  UseProp,         // a prop in the prop bar
  Reward,          // an entry of the level reward
  ShopItem,        // an offer of the shop
  ShopVideo,       // an offer of the shop had free for a video (the shop then closes)
  ShopLeave,       // the shop's leave button
  Revive,          // the lose panel's revive by video
  Restart,         // the lose panel's same world again from its first level
  GiveUp,          // the lose panel's way back to the world select
  NextWorld,       // the win panel's way on to the next world
  Return,          // the win panel's way back to the world select
  EquipmentBuy,    // an equipment row's paid level
  EquipmentVideo,  // an equipment row's free level for a video
  EquipmentDone,   // closing the equipment screen
  Other,           // a tap the bot has no name for (a panel still new to it)
};

const char* ChoiceKindName(ChoiceKind kind);

struct Choice {
  ChoiceKind kind = ChoiceKind::Other;
  Engine::SceneObject* object = nullptr;  // what the tap aims at; valid for this decision only
  int index = 0;                          // entry, slot or row index
  int price = -1;                         // what the screen says it costs, -1 when it says nothing
  bool affordable = true;                 // as the screen shows it (a price in the warning colour: no)
  int grade = 0;                          // a prop's grade as its frame shows it (1 to 3), 0 when none
};

// What the player can read off the screen at the decision.
struct View {
  int money = 0;
  int attribute = 0;
  int level = 0;  // 1-based
  int enemyHp = 0;
  int enemyAttack = 0;
  int enemyTimer = 0;  // turns until the enemy attacks
  int bank = 0;        // banked world money (world select)
};

class Policy {
 public:
  virtual ~Policy() = default;
  virtual std::string Name() const = 0;
  // Never called with an empty list.
  virtual size_t Choose(const std::vector<Choice>& choices, const View& view, std::mt19937_64& rng) = 0;
  // Whether to open the equipment screen before entering a world (campaigns, between runs).
  virtual bool WantsEquipment(const View& view) const = 0;
};

// "random" or "greedy"; null for any other name.
std::unique_ptr<Policy> MakePolicy(const std::string& name);

}  // namespace Tools::Sim
