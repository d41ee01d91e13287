/*
 * Turns two JSON summaries into one Markdown table, world by world. Both texts are parsed and
 * checked first, then their worlds are indexed by number and matched. For a matched world, each
 * row becomes a pair of figures holding a value, an interval and a standard error. The interval is
 * only printed; the standard errors decide whether B - A is marked. A figure that either side
 * lacks drops its row.
 */
#include "Tools/Sim/Compare.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace Tools::Sim {

namespace {

using nlohmann::json;

// The 95 % point of the normal distribution. The report's text spells out 95 % and 1.96 itself, so
// a change here must be made there too.
constexpr double kZ = 1.96;

// The format must take exactly one double; output past 95 characters is cut off.
std::string Fmt(const char* format, double a) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, a);
  return buf;
}

// A figure of one world: its value, the interval, and the standard error that judges a difference.
struct Figure {
  double value = 0, low = 0, high = 0, se = 0;
  bool present = false;
};

// Wilson score interval, which keeps a width even when no run or every run is won: 0 wins in 10
// runs gives 0 to about 0.28.
Figure Rate(double wins, double runs) {
  Figure f;
  if (runs <= 0) return f;
  f.present = true;
  const double p = wins / runs;
  const double d = 1 + kZ * kZ / runs;
  const double centre = (p + kZ * kZ / (2 * runs)) / d;
  const double half = kZ * std::sqrt(p * (1 - p) / runs + kZ * kZ / (4 * runs * runs)) / d;
  f.value = p;
  f.low = std::max(0.0, centre - half);
  f.high = std::min(1.0, centre + half);
  // The floor 0.25 / runs keeps the error above zero at a rate of 0 or 1: 0 wins in 10 runs gives
  // sqrt(0.025 / 10) = 0.05.
  f.se = std::sqrt(std::max(p * (1 - p), 0.25 / runs) / runs);
  return f;
}

// Normal interval around the mean. A missing sd counts as 0, which leaves an interval of no width.
Figure Mean(const json& stat, double runs) {
  Figure f;
  if (!stat.is_object() || !stat.contains("mean") || runs <= 0) return f;
  f.present = true;
  f.value = stat["mean"].get<double>();
  const double sd = stat.contains("sd") ? stat["sd"].get<double>() : 0;
  f.se = sd / std::sqrt(runs);
  f.low = f.value - kZ * f.se;
  f.high = f.value + kZ * f.se;
  return f;
}

json Read(const std::string& text, const std::string& name) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::exception& e) {
    throw std::runtime_error(name + ": not a JSON summary (" + e.what() + ")");
  }
  if (!j.is_object() || !j.contains("worlds") || !j["worlds"].is_array())
    throw std::runtime_error(name + ": not a summary of ringfight-sim (no \"worlds\")");
  return j;
}

std::string Describe(const json& j) {
  if (!j.contains("options")) return "?";
  const json& o = j["options"];
  std::string s = o.value("policy", std::string("?"));
  if (o.value("mode", std::string()) == "world")
    s += ", world " + std::to_string(o.value("world", 0));
  else
    s += ", campaign";
  s += ", " + std::to_string(o.value("runs", 0)) + " runs, seed " + std::to_string(o.value("seed", 0ull));
  if (o.contains("assets")) s += ", records " + o["assets"].get<std::string>();
  return s;
}

}  // namespace

std::string Compare::Report(const std::string& aJson, const std::string& bJson, const std::string& aName,
                            const std::string& bName) {
  const json a = Read(aJson, aName), b = Read(bJson, bName);
  std::map<int, const json*> aw, bw;
  // The maps point into a and b, so both must outlive them unchanged. When a world number repeats,
  // the last entry wins.
  for (const json& w : a["worlds"]) aw[w.value("world", 0)] = &w;
  for (const json& w : b["worlds"]) bw[w.value("world", 0)] = &w;
  std::string out = "A: " + aName + " (" + Describe(a) + ")\nB: " + bName + " (" + Describe(b) + ")\n\n";
  out += "| world | figure | A (95 % interval) | B (95 % interval) | B - A |\n|---|---|---|---|---|\n";
  struct Row {
    const char* name;
    const char* field;  // a statistic; null for the win rate
    bool percent;
  };
  const Row rows[] = {{"win rate", nullptr, true},
                      {"level reached", "levelReached", false},
                      {"turns", "turns", false},
                      {"person minutes", "personSeconds", false},
                      {"run money earned", "moneyEarned", false},
                      {"run money spent", "moneySpent", false},
                      {"upgrades", "upgrades", false},
                      {"props used", "propsUsed", false},
                      {"videos", "videos", false},
                      {"revives", "revives", false}};
  int beyond = 0;
  for (const auto& [world, wa] : aw) {
    auto it = bw.find(world);
    // A world found in only one summary is left out of the table.
    if (it == bw.end()) continue;
    const json& wb = *it->second;
    const double ra = wa->value("runs", 0.0), rb = wb.value("runs", 0.0);
    for (const Row& row : rows) {
      Figure fa, fb;
      if (!row.field) {
        fa = Rate(wa->value("wins", 0.0), ra);
        fb = Rate(wb.value("wins", 0.0), rb);
      } else {
        // A missing field passes a null json, which Mean returns as not present.
        fa = Mean(wa->contains(row.field) ? (*wa)[row.field] : json(), ra);
        fb = Mean(wb.contains(row.field) ? wb[row.field] : json(), rb);
      }
      if (!fa.present || !fb.present) continue;
      // Testing percent first keeps the win rate's null field out of std::string. The scale
      // affects display alone.
      const double scale = row.percent ? 100 : (std::string(row.field) == "personSeconds" ? 1 / 60.0 : 1);
      auto cell = [&](const Figure& f) {
        const char* unit = row.percent ? " %" : "";
        return Fmt("%.1f", f.value * scale) + unit + " (" + Fmt("%.1f", f.low * scale) + " to " +
               Fmt("%.1f", f.high * scale) + ")";
      };
      const double diff = fb.value - fa.value;
      // Independent errors add as squares: 3 and 4 give 5, so a difference up to 9.8 is noise.
      const bool noise = std::fabs(diff) <= kZ * std::sqrt(fa.se * fa.se + fb.se * fb.se);
      if (!noise) ++beyond;
      out += "| " + std::to_string(world) + " | " + row.name + " | " + cell(fa) + " | " + cell(fb) + " | " +
             Fmt("%+.1f", diff * scale) + (row.percent ? " points" : "") + (noise ? "" : " **beyond noise**") + " |\n";
    }
  }
  out += "\n" + std::to_string(beyond) +
         " difference(s) beyond noise: B - A further from 0 than 1.96 standard errors of the difference.\n";
  return out;
}

}  // namespace Tools::Sim
