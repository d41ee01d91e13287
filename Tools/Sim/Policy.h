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
  // What the picture says it is: the slot value's kind for an upgrade ("Multiplication"), the
  // prop's kind for a prop, a reward or a shop offer ("AddBuff"); empty for the rest.
  std::string what;
  int propId = 0;       // the prop's record, for a prop, a reward or a shop offer
  float parameter = 0;  // the prop's first number as its explanation gives it
  int slotLevel = 0;    // an upgrade: the slot value's level and how many it has
  int slotLevels = 0;
  float nowValue = 0;  // an upgrade: what the slot gives now and after the upgrade
  float nextValue = 0;
};

// A board slot as the player sees it.
struct SlotView {
  std::string kind;
  int level = 0;
  int levels = 0;
  float value = 0;  // what it gives at its level (Add: attribute, Multiplication: factor, ...)
  int price = -1;   // its next upgrade, -1 at the top or for a kind that does not upgrade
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
  int enemyMaxHp = 0;
  int marker = 0;               // the marker's ring position
  std::vector<SlotView> board;  // the 16 slots in ring order (the fight only)
  std::vector<int> buffs;       // the ids of the buffs held
  int propsHeld = 0;
  int propSlots = 0;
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

// A policy by its name: a player ("random", "greedy", "expert") and switches that keep it from
// some taps, each after a "+": "no-revive", "no-videos", "never-pay" (in the shop), "no-props",
// "never-upgrade=KIND" (a slot value kind), "never-take=KIND" (a prop kind, or a prop's id).
// "greedy+no-revive+no-videos" is a player who never watches a video. Null for a name that
// names no player or no switch.
std::unique_ptr<Policy> MakePolicy(const std::string& name);

// The players MakePolicy knows, for messages.
extern const char* const kPolicyNames;

}  // namespace Tools::Sim
