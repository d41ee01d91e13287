#include "Tools/Sim/ExpertPolicy.h"

#include <algorithm>

namespace Tools::Sim {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// The buff records' ids (the prop AddBuff names one by its first number).
constexpr int kFreeUpgradeBuff = 0, kHurtBuff = 1, kMoneyBuff = 2, kDefenseBuff = 3;

size_t First(const std::vector<Choice>& choices, ChoiceKind kind) {
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].kind == kind) return i;
  return kNone;
}

bool Holds(const View& v, int buff) { return std::find(v.buffs.begin(), v.buffs.end(), buff) != v.buffs.end(); }

// How much a slot kind is worth landing on.
double SlotWorth(const SlotView& s, const View& v) {
  if (s.kind == "Multiplication") return s.value > 1 ? 3 + s.value : 0;
  if (s.kind == "Add") return v.attribute > 0 ? std::min(4.0, 1 + 4.0 * s.value / v.attribute) : 1;
  if (s.kind == "Attack") return v.enemyHp > 0 && v.attribute >= v.enemyHp ? 5 : 2.5;
  if (s.kind == "AddEnemyAttackTime") return v.enemyTimer <= 2 ? 2 + s.value : 1;
  if (s.kind == "AddMoney") return 1.5;
  return 0;
}

// The upgradable kinds, from the one an upgrade is worth most on.
int UpgradeRank(const std::string& kind) {
  if (kind == "Multiplication") return 3;
  if (kind == "Add") return 2;
  if (kind == "AddEnemyAttackTime") return 1;
  return 0;
}

}  // namespace

double ExpertPolicy::PropWorth(const std::string& kind, float p) {
  // Turns are what runs out, not money: the props that win turns (the echo on a multiplier, three
  // dice in one turn with the enemy held back, a fixed die onto a good slot, the shield) come
  // first; the free upgrades only save money that a fight has plenty of, and cost a turn to use.
  if (kind == "ActivateNowSlotValue") return 10;
  if (kind == "ThreeRandomDice") return 9;
  if (kind == "AddBuff") {
    const int buff = static_cast<int>(p);
    if (buff == kDefenseBuff) return 8;
    if (buff == kFreeUpgradeBuff) return 5;
    if (buff == kHurtBuff) return 4;
    if (buff == kMoneyBuff) return 1;
    return 0.5;
  }
  if (kind == "ConcreteDice") return 7;
  if (kind == "FreeUpgradeSlotValue") return 3;
  if (kind == "AllSlotValueUpgrade") return 2.5 + p;
  if (kind == "PlayerAttack") return 2;
  if (kind == "ReduceEnemyAttack") return 1 + 5 * p;
  return 1;
}

bool ExpertPolicy::UseNow(const Choice& prop, const View& v) {
  const bool strikesSoon = v.enemyAttack > 0 && v.enemyTimer <= 2;
  const bool full = v.propSlots > 0 && v.propsHeld >= v.propSlots;
  const SlotView* here = v.marker >= 0 && v.marker < static_cast<int>(v.board.size()) ? &v.board[v.marker] : nullptr;
  if (prop.what == "AddBuff") {
    const int buff = static_cast<int>(prop.parameter);
    if (buff == kDefenseBuff) return strikesSoon && !Holds(v, kDefenseBuff) && v.enemyAttack * 4 >= v.attribute;
    return !Holds(v, buff) || full;
  }
  if (prop.what == "ReduceEnemyAttack") return (strikesSoon && v.enemyAttack * 4 >= v.attribute) || full;
  if (prop.what == "ThreeRandomDice") return strikesSoon || full;
  if (prop.what == "FreeUpgradeSlotValue") {
    if (!here || here->price < 0) return false;
    // The upgradable slot worth most on the board, of those not at their top.
    int best = 0;
    for (const SlotView& s : v.board)
      if (s.price >= 0) best = std::max(best, UpgradeRank(s.kind));
    return UpgradeRank(here->kind) >= best;
  }
  if (prop.what == "ConcreteDice") {
    if (v.board.empty()) return true;
    const int d = static_cast<int>(prop.parameter);
    const int to = ((v.marker + d) % 16 + 16) % 16;
    return SlotWorth(v.board[static_cast<size_t>(to)], v) >= 3 || full;
  }
  if (prop.what == "ActivateNowSlotValue") return (here && SlotWorth(*here, v) >= 3) || full;
  return true;  // the rest pays the same whenever it is used
}

bool ExpertPolicy::WorthUpgrading(const Choice& up, const View& v) {
  if (!up.affordable || up.price < 0 || up.price > v.money) return false;
  if (up.what == "Multiplication") return up.nextValue > up.nowValue;
  if (up.what == "Add") {
    // The doubling is worth it while the slot gives a fair share of the attribute.
    const double gain = up.nextValue - up.nowValue;
    return gain * 10 >= v.attribute || up.price * 4 <= v.money;
  }
  if (up.what == "AddEnemyAttackTime") return up.price * 2 <= v.money;
  return up.price * 4 <= v.money;
}

size_t ExpertPolicy::Choose(const std::vector<Choice>& choices, const View& view, std::mt19937_64& rng) {
  // Outcome panels: revive, then on to the next world.
  for (ChoiceKind k : {ChoiceKind::Revive, ChoiceKind::NextWorld})
    if (size_t i = First(choices, k); i != kNone) return i;
  // Equipment: the free level, then the cheapest paid one, then leave.
  if (size_t i = First(choices, ChoiceKind::EquipmentVideo); i != kNone) return i;
  {
    size_t best = kNone;
    for (size_t i = 0; i < choices.size(); ++i)
      if (choices[i].kind == ChoiceKind::EquipmentBuy && choices[i].affordable &&
          (best == kNone || choices[i].price < choices[best].price))
        best = i;
    if (best != kNone) return best;
    if (size_t i = First(choices, ChoiceKind::EquipmentDone); i != kNone) return i;
  }
  // The reward: the prop worth most.
  {
    size_t best = kNone;
    for (size_t i = 0; i < choices.size(); ++i)
      if (choices[i].kind == ChoiceKind::Reward &&
          (best == kNone ||
           PropWorth(choices[i].what, choices[i].parameter) > PropWorth(choices[best].what, choices[best].parameter)))
        best = i;
    if (best != kNone) return best;
  }
  // The shop: the offer worth most; paid when its price is small beside the money, else for a video.
  if (size_t leave = First(choices, ChoiceKind::ShopLeave); leave != kNone) {
    size_t paid = kNone, video = kNone;
    auto worth = [&](size_t i) { return PropWorth(choices[i].what, choices[i].parameter); };
    for (size_t i = 0; i < choices.size(); ++i) {
      const Choice& c = choices[i];
      if (c.kind == ChoiceKind::ShopItem && c.affordable && c.price * 3 <= view.money &&
          (paid == kNone || worth(i) > worth(paid)))
        paid = i;
      if (c.kind == ChoiceKind::ShopVideo && (video == kNone || worth(i) > worth(video))) video = i;
    }
    if (video != kNone && (paid == kNone || worth(video) > worth(paid))) return video;
    if (paid != kNone) return paid;
    return leave;
  }
  // The fight's controls.
  if (size_t move = First(choices, ChoiceKind::Move); move != kNone) {
    if (size_t up = First(choices, ChoiceKind::Upgrade); up != kNone && WorthUpgrading(choices[up], view)) return up;
    size_t best = kNone;
    for (size_t i = 0; i < choices.size(); ++i)
      if (choices[i].kind == ChoiceKind::UseProp && UseNow(choices[i], view) &&
          (best == kNone ||
           PropWorth(choices[i].what, choices[i].parameter) > PropWorth(choices[best].what, choices[best].parameter)))
        best = i;
    if (best != kNone) return best;
    return move;
  }
  for (ChoiceKind k : {ChoiceKind::Return, ChoiceKind::GiveUp})
    if (size_t i = First(choices, k); i != kNone) return i;
  return std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng);
}

}  // namespace Tools::Sim
