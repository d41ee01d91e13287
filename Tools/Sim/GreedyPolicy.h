// GreedyPolicy: a sensible player who reads the screen and takes what pays at once: every
// upgrade it can afford, every prop as soon as it holds one, the
// reward of the best grade, the best shop offer it can pay for (else the best one for a video),
// the revive, the next world, and equipment levels from the cheapest up (one free level by video
// a visit).
#pragma once
#include "Tools/Sim/Policy.h"

namespace Tools::Sim {

class GreedyPolicy final : public Policy {
 public:
  std::string Name() const override { return "greedy"; }
  size_t Choose(const std::vector<Choice>& choices, const View& view, std::mt19937_64& rng) override;
  bool WantsEquipment(const View& view) const override { return view.bank > 0; }
};

}  // namespace Tools::Sim
