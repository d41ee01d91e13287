/*
 * Maps a choice kind to a readable label and a policy name to a new policy object. Both are plain
 * lookups without state. A policy can be had by name only once MakePolicy knows it.
 */
#include "Tools/Sim/Policy.h"

#include "Tools/Sim/GreedyPolicy.h"
#include "Tools/Sim/RandomPolicy.h"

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
  // No default above, so a compiler's switch warnings can point out a kind without a label.
  return "?";
}

std::unique_ptr<Policy> MakePolicy(const std::string& name) {
  // These strings equal what each class's Name() returns; case counts.
  if (name == "random") return std::make_unique<RandomPolicy>();
  if (name == "greedy") return std::make_unique<GreedyPolicy>();
  return nullptr;
}

}  // namespace Tools::Sim
