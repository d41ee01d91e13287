// Switches: a player kept from some of the taps it would make: no revive, no video at all, never
// paying in the shop, never using a prop, never upgrading one kind of slot, never taking one prop.
// The switches take the taps off the list before the player sees it, so they combine with any
// player. A choice that cannot be left (the level reward) keeps its entries when every one of
// them is barred: the player still has to take one, and takes it as it would.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tools/Sim/Policy.h"

namespace Tools::Sim {

struct SwitchSet {
  bool noRevive = false;
  bool noVideos = false;
  bool neverPay = false;
  bool noProps = false;
  std::vector<std::string> neverUpgrade;  // slot value kinds
  std::vector<std::string> neverTake;     // prop kinds or ids

  // Reads one switch ("no-revive", "never-upgrade=Add", ...); false when it names none.
  bool Add(const std::string& text);
  // Whether the tap is barred.
  bool Bars(const Choice& c) const;
  bool Empty() const;
};

class SwitchedPolicy final : public Policy {
 public:
  SwitchedPolicy(std::unique_ptr<Policy> inner, SwitchSet switches, std::string name)
      : inner_(std::move(inner)), switches_(std::move(switches)), name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  size_t Choose(const std::vector<Choice>& choices, const View& view, std::mt19937_64& rng) override;
  bool WantsEquipment(const View& view) const override { return inner_->WantsEquipment(view); }

 private:
  std::unique_ptr<Policy> inner_;
  SwitchSet switches_;
  std::string name_;
};

}  // namespace Tools::Sim
