// Compare: two summaries of the simulator side by side (say the same policy on two copies of the
// records), each figure with its 95 % interval, and a mark on the differences beyond noise.
#pragma once
#include <string>

namespace Tools::Sim {

class Compare {
 public:
  // The report as a Markdown table, from the text of two JSON summaries. Throws with the reason
  // when either does not read as a summary.
  static std::string Report(const std::string& aJson, const std::string& bJson, const std::string& aName,
                            const std::string& bName);
};

}  // namespace Tools::Sim
