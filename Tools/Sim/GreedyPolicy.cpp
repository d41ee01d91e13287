#include "Tools/Sim/GreedyPolicy.h"

#include <algorithm>

namespace Tools::Sim {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

size_t First(const std::vector<Choice>& choices, ChoiceKind kind) {
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].kind == kind) return i;
  return kNone;
}

size_t Cheapest(const std::vector<Choice>& choices, ChoiceKind kind) {
  size_t best = kNone;
  for (size_t i = 0; i < choices.size(); ++i) {
    const Choice& c = choices[i];
    if (c.kind != kind || !c.affordable) continue;
    if (best == kNone || c.price < choices[best].price) best = i;
  }
  return best;
}

// The best grade of a kind, the dearer of equal grades.
size_t BestGrade(const std::vector<Choice>& choices, ChoiceKind kind) {
  size_t best = kNone;
  for (size_t i = 0; i < choices.size(); ++i) {
    const Choice& c = choices[i];
    if (c.kind != kind || !c.affordable) continue;
    if (best == kNone || c.grade > choices[best].grade ||
        (c.grade == choices[best].grade && c.price > choices[best].price))
      best = i;
  }
  return best;
}

size_t Count(const std::vector<Choice>& choices, ChoiceKind kind) {
  return static_cast<size_t>(
      std::count_if(choices.begin(), choices.end(), [kind](const Choice& c) { return c.kind == kind; }));
}

}  // namespace

size_t GreedyPolicy::Choose(const std::vector<Choice>& choices, const View& view, std::mt19937_64& rng) {
  auto pick = [&](std::initializer_list<size_t> order) {
    for (size_t i : order)
      if (i != kNone) return i;
    return kNone;
  };
  // Outcome panels: revive, then the next world; never give up while a video can save the run.
  size_t i = pick({First(choices, ChoiceKind::Revive), First(choices, ChoiceKind::NextWorld)});
  if (i != kNone) return i;
  // The equipment screen: the free level, then the cheapest paid one, then leave.
  i = pick({First(choices, ChoiceKind::EquipmentVideo), Cheapest(choices, ChoiceKind::EquipmentBuy),
            First(choices, ChoiceKind::EquipmentDone)});
  if (i != kNone) return i;
  // The reward: the best grade.
  if (Count(choices, ChoiceKind::Reward) > 0) return BestGrade(choices, ChoiceKind::Reward);
  // The shop: the best offer that can be paid, else the best one for a video, else leave.
  if (First(choices, ChoiceKind::ShopLeave) != kNone || Count(choices, ChoiceKind::ShopItem) > 0) {
    i = pick({BestGrade(choices, ChoiceKind::ShopItem), BestGrade(choices, ChoiceKind::ShopVideo),
              First(choices, ChoiceKind::ShopLeave)});
    if (i != kNone) return i;
  }
  // The fight's controls.
  if (First(choices, ChoiceKind::Move) != kNone) {
    size_t up = First(choices, ChoiceKind::Upgrade);
    if (up != kNone && choices[up].affordable && (choices[up].price < 0 || choices[up].price <= view.money)) return up;
    // A prop is worth most used at once: it does not grow by waiting, and the bar fills up.
    if (size_t prop = First(choices, ChoiceKind::UseProp); prop != kNone) return prop;
    return First(choices, ChoiceKind::Move);
  }
  i = pick({First(choices, ChoiceKind::Return), First(choices, ChoiceKind::GiveUp)});
  if (i != kNone) return i;
  return std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng);
}

}  // namespace Tools::Sim
