// RandomPolicy: any tap on offer, each as likely as the others. What a player who does not read
// the screen would do; a floor for the balance of a world.
#pragma once
#include "Tools/Sim/Policy.h"

namespace Tools::Sim {

class RandomPolicy final : public Policy {
 public:
  std::string Name() const override { return "random"; }
  size_t Choose(const std::vector<Choice>& choices, const View& view, std::mt19937_64& rng) override;
  bool WantsEquipment(const View& view) const override { return view.bank > 0; }
};

}  // namespace Tools::Sim
