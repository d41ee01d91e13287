// Report: one self-contained HTML page for designers, charts drawn as inline SVG (nothing is
// fetched): per world the win rate, where runs ended, money and attribute by turn and by level
// with their 10-90 % band, and what beat the fighter.
#pragma once
#include <string>

namespace Tools::Sim {

struct Summary;
struct SimOptions;

class Report {
 public:
  static std::string Html(const Summary& summary, const SimOptions& options);
};

}  // namespace Tools::Sim
