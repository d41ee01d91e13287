/*
 * Draws a uniform index from the caller's generator, ignoring prices and the view.
 */
#include "Tools/Sim/RandomPolicy.h"

namespace Tools::Sim {

size_t RandomPolicy::Choose(const std::vector<Choice>& choices, const View&, std::mt19937_64& rng) {
  return std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng);
}

}  // namespace Tools::Sim
