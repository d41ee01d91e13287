/*
 * Turns a policy's text name into a ready player. The part before the first "+" picks the player,
 * and each part after it goes to a SwitchSet, which SwitchedPolicy then lays over the player. A
 * name without "+" gives the bare player; an unknown player, or a switch the set refuses, gives
 * null.
 */
#include "Tools/Sim/Policy.h"

#include "Tools/Sim/ExpertPolicy.h"
#include "Tools/Sim/GreedyPolicy.h"
#include "Tools/Sim/RandomPolicy.h"
#include "Tools/Sim/Switches.h"

namespace Tools::Sim {

const char* ChoiceKindName(ChoiceKind kind) {
  switch (kind) {
    case ChoiceKind::Move:
      return "move";
    case ChoiceKind::Upgrade:
      return "upgrade";
    case ChoiceKind::UseProp:
      return "prop";
    case ChoiceKind::Reward:
      return "reward";
    case ChoiceKind::ShopItem:
      return "shop item";
    case ChoiceKind::ShopVideo:
      return "shop video";
    case ChoiceKind::ShopLeave:
      return "shop leave";
    case ChoiceKind::Revive:
      return "revive";
    case ChoiceKind::Restart:
      return "restart";
    case ChoiceKind::GiveUp:
      return "give up";
    case ChoiceKind::NextWorld:
      return "next world";
    case ChoiceKind::Return:
      return "return";
    case ChoiceKind::EquipmentBuy:
      return "equipment buy";
    case ChoiceKind::EquipmentVideo:
      return "equipment video";
    case ChoiceKind::EquipmentDone:
      return "equipment done";
    case ChoiceKind::Other:
      return "other";
  }
  // Reached for a value outside the enumerators. Leaving out a default case lets the compiler warn
  // when a new kind has no name here.
  return "?";
}

const char* const kPolicyNames = "random, greedy, expert";

std::unique_ptr<Policy> MakePolicy(const std::string& name) {
  const size_t plus = name.find('+');
  // Without a "+", plus is npos and substr takes the whole name.
  const std::string player = name.substr(0, plus);
  std::unique_ptr<Policy> inner;
  if (player == "random")
    inner = std::make_unique<RandomPolicy>();
  else if (player == "greedy")
    inner = std::make_unique<GreedyPolicy>();
  else if (player == "expert")
    inner = std::make_unique<ExpertPolicy>();
  else
    return nullptr;
  if (plus == std::string::npos) return inner;
  SwitchSet switches;
  // For "greedy+no-props", at starts at 7, next becomes 15 (the size), and at = 16 ends the loop.
  // The "<=" hands a trailing "+" to Add as an empty switch.
  for (size_t at = plus + 1; at <= name.size();) {
    size_t next = name.find('+', at);
    if (next == std::string::npos) next = name.size();
    if (!switches.Add(name.substr(at, next - at))) return nullptr;
    at = next + 1;
  }
  return std::make_unique<SwitchedPolicy>(std::move(inner), std::move(switches), name);
}

}  // namespace Tools::Sim
