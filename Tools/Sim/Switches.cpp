/*
 * Turns switch texts into a SwitchSet and keeps the barred entries of a choice list from an inner
 * policy. Add fills the set that Bars later tests entry by entry; Choose gives the inner policy a
 * shortened copy and translates its answer back into an index of the caller's list.
 */
#include "Tools/Sim/Switches.h"

#include <algorithm>

namespace Tools::Sim {

namespace {

bool IsVideo(ChoiceKind kind) {
  return kind == ChoiceKind::Revive || kind == ChoiceKind::ShopVideo || kind == ChoiceKind::EquipmentVideo;
}

bool TakesProp(ChoiceKind kind) {
  return kind == ChoiceKind::Reward || kind == ChoiceKind::ShopItem || kind == ChoiceKind::ShopVideo;
}

// An empty kind or an id of 0 counts as unset and matches nothing. Ids are compared as decimal
// text, so "12" matches id 12 but "012" does not.
bool Names(const std::vector<std::string>& list, const std::string& kind, int id) {
  for (const std::string& n : list)
    if ((!kind.empty() && n == kind) || (id != 0 && n == std::to_string(id))) return true;
  return false;
}

}  // namespace

bool SwitchSet::Add(const std::string& text) {
  auto value = [&](const char* prefix) -> std::string {
    const std::string p = prefix;
    // A prefix with nothing after it gives the same empty string as no match, so "never-take=" is
    // refused by Add.
    return text.compare(0, p.size(), p) == 0 ? text.substr(p.size()) : std::string();
  };
  if (text == "no-revive")
    noRevive = true;
  else if (text == "no-videos")
    noVideos = true;
  else if (text == "never-pay")
    neverPay = true;
  else if (text == "no-props")
    noProps = true;
  else if (std::string k = value("never-upgrade="); !k.empty())
    neverUpgrade.push_back(k);
  else if (std::string k = value("never-take="); !k.empty())
    neverTake.push_back(k);
  else
    return false;
  return true;
}

bool SwitchSet::Empty() const {
  return !noRevive && !noVideos && !neverPay && !noProps && neverUpgrade.empty() && neverTake.empty();
}

bool SwitchSet::Bars(const Choice& c) const {
  if (c.kind == ChoiceKind::Revive && noRevive) return true;
  if (IsVideo(c.kind) && noVideos) return true;
  if (c.kind == ChoiceKind::ShopItem && neverPay) return true;
  if (c.kind == ChoiceKind::UseProp && noProps) return true;
  // The id is passed as 0 to switch off the id match: upgrades are barred by kind alone.
  if (c.kind == ChoiceKind::Upgrade && Names(neverUpgrade, c.what, 0)) return true;
  if (TakesProp(c.kind) && Names(neverTake, c.what, c.propId)) return true;
  return false;
}

size_t SwitchedPolicy::Choose(const std::vector<Choice>& choices, const View& view, std::mt19937_64& rng) {
  std::vector<size_t> kept;
  for (size_t i = 0; i < choices.size(); ++i)
    if (!switches_.Bars(choices[i])) kept.push_back(i);
  // The reward cannot be left: with every entry barred, the player still takes one.
  if (kept.empty()) return inner_->Choose(choices, view, rng);
  if (kept.size() == choices.size()) return inner_->Choose(choices, view, rng);
  std::vector<Choice> list;
  list.reserve(kept.size());
  for (size_t i : kept) list.push_back(choices[i]);
  // The inner policy's answer counts within the shortened list. With entry 1 of four barred, kept
  // is {0, 2, 3}, and an answer of 1 becomes 2.
  return kept[inner_->Choose(list, view, rng)];
}

}  // namespace Tools::Sim
