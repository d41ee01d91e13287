// Report: one self-contained HTML page for designers, charts drawn as inline SVG (nothing is
// fetched): per world the win rate, where runs ended, money and attribute by turn and by level
// with their 10-90 % band, the attribute of won and lost runs apart, the enemy's attack and health
// beside the fighter's attribute on a log scale, and what beat the fighter. The ladder page shows
// the win rate by world for each policy.
#pragma once
#include <string>
#include <vector>

#include "Tools/Sim/Summary.h"

namespace Tools::Sim {

struct SimOptions;

// One policy over every world.
struct LadderRow {
  std::string policy;
  std::vector<WorldSummary> worlds;  // world 1 first
};

class Report {
 public:
  static std::string Html(const Summary& summary, const SimOptions& options);
  static std::string LadderJson(const std::vector<LadderRow>& rows, const SimOptions& options);
  static std::string LadderHtml(const std::vector<LadderRow>& rows, const SimOptions& options);
};

}  // namespace Tools::Sim
