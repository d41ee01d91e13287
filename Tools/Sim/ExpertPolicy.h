// ExpertPolicy: a player who reads the board and plans a little. It keeps its props for the
// moment they pay (a shield or attack powder when the enemy strikes within two rounds, the free
// upgrade on the slot worth most, a fixed die that lands on a good slot, the echo on a good slot),
// values an upgrade by what it returns for its price, takes the reward worth most (the props that
// win turns before the ones that save money), and in the shop pays when the price is small beside
// its money, else takes the offer for a video.
#pragma once
#include "Tools/Sim/Policy.h"

namespace Tools::Sim {

class ExpertPolicy final : public Policy {
 public:
  std::string Name() const override { return "expert"; }
  size_t Choose(const std::vector<Choice>& choices, const View& view, std::mt19937_64& rng) override;
  bool WantsEquipment(const View& view) const override { return view.bank > 0; }

  // What a prop is worth to hold, by its kind and first number (higher is better).
  static double PropWorth(const std::string& kind, float parameter);
  // Whether now is the moment to use the prop.
  static bool UseNow(const Choice& prop, const View& view);
  // Whether the upgrade on offer returns enough for its price.
  static bool WorthUpgrading(const Choice& upgrade, const View& view);
};

}  // namespace Tools::Sim
