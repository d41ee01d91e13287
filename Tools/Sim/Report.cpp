/*
 * Renders finished simulation results as strings: an HTML balance report, an HTML difficulty
 * ladder and the ladder as JSON. Html walks the worlds of the summary, and for each one fills a
 * table through Row and StatText, then appends charts from the helpers; LadderHtml builds one
 * table and one MultiLine chart. The charts are inline SVG on a canvas of shared constants, so a
 * page needs no script and no image file. No state is kept between calls, and writing the text out
 * is left to the caller.
 */
#include "Tools/Sim/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Tools/Sim/Simulation.h"
#include "Tools/Sim/Summary.h"

namespace Tools::Sim {

namespace {

// The format must take exactly one double. snprintf cuts a result longer than 63 characters
// instead of overrunning the buffer.
std::string Fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Works one character at a time on the input, so the ampersands it writes are not escaped again.
// The apostrophe passes through unchanged: use the result as element text, not inside the
// single-quoted attributes the charts write.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// The margins leave a plot of 460 by 176 pixels. SVG's y grows downwards, so the value zero sits
// at y = 190 and the top of the scale at y = 14. The margins hold the tick labels, so text grows
// into them.
constexpr int kW = 520, kH = 220, kLeft = 48, kRight = 12, kTop = 14, kBottom = 30;

// The frame of a chart: axes with a few ticks on y, labels on x every `xEvery` steps.
std::string Axes(double yMax, size_t steps, size_t xEvery, const std::string& xName, int xFirst) {
  std::string s;
  const int plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  // Five grid lines at quarters of yMax, at y = 190, 146, 102, 58 and 14.
  for (int t = 0; t <= 4; ++t) {
    double v = yMax * t / 4;
    int y = kTop + plotH - plotH * t / 4;
    s += "<line x1='" + std::to_string(kLeft) + "' y1='" + std::to_string(y) + "' x2='" + std::to_string(kW - kRight) +
         "' y2='" + std::to_string(y) + "' class='grid'/>";
    // A scale below 10 gets two significant digits, since whole numbers would make neighbouring
    // ticks read the same.
    s += "<text x='" + std::to_string(kLeft - 6) + "' y='" + std::to_string(y + 4) + "' class='yl'>" +
         Fmt(yMax >= 10 ? "%.0f" : "%.2g", v) + "</text>";
  }
  // The step is held at 1 or more, because a step of 0 would loop forever. With steps = 0 no x
  // labels are drawn, which BarChart uses to place its own.
  for (size_t i = 0; i < steps; i += std::max<size_t>(1, xEvery)) {
    // The first step lies on the left edge and the last on the right: step 2 of 0 to 4 is at 48 +
    // 460 * 2 / 4 = 278. A single step goes to the middle, which also avoids dividing by zero. The
    // charts' own X must use the same formula, or the labels slip away from the points.
    double x = kLeft + (steps <= 1 ? plotW / 2.0 : plotW * static_cast<double>(i) / static_cast<double>(steps - 1));
    s += "<text x='" + Fmt("%.1f", x) + "' y='" + std::to_string(kH - kBottom + 16) + "' class='xl'>" +
         std::to_string(static_cast<int>(i) + xFirst) + "</text>";
  }
  s += "<text x='" + std::to_string(kW - kRight) + "' y='" + std::to_string(kH - 2) + "' class='xn'>" + xName +
       "</text>";
  return s;
}

// A line chart of curve means with the 10-90 % band.
std::string LineChart(const std::string& title, const Curve& c, const std::string& xName, const std::string& colour) {
  std::string s = "<figure><figcaption>" + title + "</figcaption><svg viewBox='0 0 " + std::to_string(kW) + " " +
                  std::to_string(kH) + "' width='" + std::to_string(kW) + "' height='" + std::to_string(kH) + "'>";
  const size_t n = c.mean.size();
  if (n == 0) return s + "<text x='20' y='40'>no data</text></svg></figure>";
  // Starting at 1 keeps the divisor in Y above zero when all values are zero. The band's upper
  // edge counts too, as it can lie above the mean.
  double yMax = 1;
  for (size_t i = 0; i < n; ++i) yMax = std::max({yMax, c.mean[i], static_cast<double>(c.p90[i])});
  // Five percent of headroom: the highest point lands at about y = 22, clear of the top edge at
  // 14.
  yMax *= 1.05;
  const int plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  auto X = [&](size_t i) {
    return kLeft + (n <= 1 ? plotW / 2.0 : plotW * static_cast<double>(i) / static_cast<double>(n - 1));
  };
  auto Y = [&](double v) { return kTop + plotH - plotH * std::max(0.0, v) / yMax; };
  // About ten labels however long the curve: 100 points are labelled 1, 11, 21 and so on up to 91.
  s += Axes(yMax, n, std::max<size_t>(1, n / 10), xName, 1);
  std::string band = "", line = "";
  // The band is one closed outline: along p90 from left to right, then back along p10 from right
  // to left. Both must be at least as long as the mean, whose size sets the loops.
  for (size_t i = 0; i < n; ++i) band += Fmt("%.1f", X(i)) + "," + Fmt("%.1f", Y(c.p90[i])) + " ";
  // The index is unsigned, so it is tested before it is lowered; a plain "i >= 0" would hold for
  // every value and not end.
  for (size_t i = n; i-- > 0;) band += Fmt("%.1f", X(i)) + "," + Fmt("%.1f", Y(c.p10[i])) + " ";
  for (size_t i = 0; i < n; ++i) line += Fmt("%.1f", X(i)) + "," + Fmt("%.1f", Y(c.mean[i])) + " ";
  s += "<polygon points='" + band + "' fill='" + colour + "' fill-opacity='0.18' stroke='none'/>";
  s += "<polyline points='" + line + "' fill='none' stroke='" + colour + "' stroke-width='2'/>";
  // A polyline of one point draws nothing, so a lone value gets a dot.
  if (n == 1)
    s += "<circle cx='" + Fmt("%.1f", X(0)) + "' cy='" + Fmt("%.1f", Y(c.mean[0])) + "' r='4' fill='" + colour + "'/>";
  return s + "</svg></figure>";
}

// One line of a MultiLine chart. The name is escaped when drawn, while the colour goes into the
// markup as it stands and must be a valid CSS colour.
struct Series {
  std::string name, colour;
  std::vector<double> values;
};

// Lines of several series on one chart, with a legend; on a log scale (base 10) when `logScale`.
// The legend sits top left, or top right with `legendRight` (where the lines start high).
std::string MultiLine(const std::string& title, const std::vector<Series>& series, const std::string& xName,
                      bool logScale, double yFixedMax = 0, bool legendRight = false) {
  std::string s = "<figure><figcaption>" + title + "</figcaption><svg viewBox='0 0 " + std::to_string(kW) + " " +
                  std::to_string(kH) + "' width='" + std::to_string(kW) + "' height='" + std::to_string(kH) + "'>";
  size_t n = 0;
  // The bottom is the smallest value above zero, as a logarithm needs one; 1e300 marks that none
  // was found.
  double top = 1, bottom = 1e300;
  for (const Series& se : series) {
    n = std::max(n, se.values.size());
    for (double v : se.values) {
      top = std::max(top, v);
      if (v > 0) bottom = std::min(bottom, v);
    }
  }
  if (n == 0) return s + "<text x='20' y='40'>no data</text></svg></figure>";
  const int plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  auto X = [&](size_t i) {
    return kLeft + (n <= 1 ? plotW / 2.0 : plotW * static_cast<double>(i) / static_cast<double>(n - 1));
  };
  // A fixed maximum replaces the measured one on the linear scale; the log scale below sets its
  // own limits.
  double lo = 0, hi = yFixedMax > 0 ? yFixedMax : top * 1.05;
  if (logScale) {
    // Limits are whole powers of ten, and the lower one is not less than 1. Values from 30 to 4500
    // give lo = 1 and hi = 4, an axis from 10 to 10000.
    lo = std::floor(std::log10(std::max(1.0, bottom == 1e300 ? 1.0 : bottom)));
    // At least one decade is kept, so hi - lo cannot be zero in Y when all values are 1.
    hi = std::max(lo + 1, std::ceil(std::log10(top)));
  }
  auto Y = [&](double v) {
    // On the log scale a value below the axis, zero included, is raised to its lower end and drawn
    // on the bottom line, as log10 of zero is minus infinity. With lo = 1 and hi = 4, the value
    // 100 gives t = 1/3.
    double t = logScale ? (std::log10(std::max(v, std::pow(10.0, lo))) - lo) / (hi - lo) : std::max(0.0, v) / hi;
    return kTop + plotH - plotH * t;
  };
  if (logScale) {
    // One grid line for each power of ten. Axes spaces its ticks evenly by value, which would be
    // wrong here, so this branch draws its own labels for both directions.
    for (int e = static_cast<int>(lo); e <= static_cast<int>(hi); ++e) {
      double y = Y(std::pow(10.0, e));
      s += "<line x1='" + std::to_string(kLeft) + "' y1='" + Fmt("%.1f", y) + "' x2='" + std::to_string(kW - kRight) +
           "' y2='" + Fmt("%.1f", y) + "' class='grid'/>";
      s += "<text x='" + std::to_string(kLeft - 6) + "' y='" + Fmt("%.1f", y + 4) + "' class='yl'>" +
           Fmt("%.0f", std::pow(10.0, e)) + "</text>";
    }
    for (size_t i = 0; i < n; i += std::max<size_t>(1, n / 10))
      s += "<text x='" + Fmt("%.1f", X(i)) + "' y='" + std::to_string(kH - kBottom + 16) + "' class='xl'>" +
           std::to_string(i + 1) + "</text>";
    s += "<text x='" + std::to_string(kW - kRight) + "' y='" + std::to_string(kH - 2) + "' class='xn'>" + xName +
         "</text>";
  } else {
    s += Axes(hi, n, std::max<size_t>(1, n / 10), xName, 1);
  }
  int legend = 0;
  for (const Series& se : series) {
    std::string line;
    // X spreads over the longest series, so a shorter one stops early and equal indexes stay above
    // each other. An empty series draws no line but keeps its legend entry.
    for (size_t i = 0; i < se.values.size(); ++i) line += Fmt("%.1f", X(i)) + "," + Fmt("%.1f", Y(se.values[i])) + " ";
    s += "<polyline points='" + line + "' fill='none' stroke='" + se.colour + "' stroke-width='2'/>";
    // Dots with a hover text are drawn for series of up to 12 points; a longer one gets the line
    // alone.
    for (size_t i = 0; i < se.values.size() && se.values.size() <= 12; ++i)
      s += "<circle cx='" + Fmt("%.1f", X(i)) + "' cy='" + Fmt("%.1f", Y(se.values[i])) + "' r='3' fill='" + se.colour +
           "'><title>" + Escape(se.name) + ": " + Fmt("%.3g", se.values[i]) + "</title></circle>";
    // Legend rows are 14 pixels apart, starting at y = 26. The right-hand legend begins at x =
    // 358, which leaves 150 pixels for a name.
    s += "<text x='" + std::to_string(legendRight ? kW - kRight - 150 : kLeft + 8) + "' y='" +
         std::to_string(kTop + 12 + 14 * legend) + "' style='fill:" + se.colour + "'>" + Escape(se.name) + "</text>";
    ++legend;
  }
  return s + "</svg></figure>";
}

// Vertical bars, one per value.
std::string BarChart(const std::string& title, const std::vector<int>& values, const std::string& xName,
                     const std::string& colour) {
  std::string s = "<figure><figcaption>" + title + "</figcaption><svg viewBox='0 0 " + std::to_string(kW) + " " +
                  std::to_string(kH) + "' width='" + std::to_string(kW) + "' height='" + std::to_string(kH) + "'>";
  const size_t n = values.size();
  if (n == 0) return s + "<text x='20' y='40'>no data</text></svg></figure>";
  // As in LineChart, the floor of 1 avoids a division by zero when all the counts are zero.
  double yMax = 1;
  for (int v : values) yMax = std::max(yMax, static_cast<double>(v));
  yMax *= 1.05;
  const int plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  const double slot = static_cast<double>(plotW) / static_cast<double>(n);
  // Zero steps asks Axes for the grid and y labels alone: its x labels run from edge to edge,
  // while a bar's label belongs under the middle of its slot.
  s += Axes(yMax, 0, 1, xName, 1);
  for (size_t i = 0; i < n; ++i) {
    double h = plotH * values[i] / yMax;
    // A bar fills the middle 70 % of its slot. Ten values give slots of 46 pixels, so the first
    // bar starts at 54.9, is 32.2 wide and has its label centred at 71.
    double x = kLeft + slot * static_cast<double>(i) + slot * 0.15;
    s += "<rect x='" + Fmt("%.1f", x) + "' y='" + Fmt("%.1f", kTop + plotH - h) + "' width='" +
         Fmt("%.1f", slot * 0.7) + "' height='" + Fmt("%.1f", h) + "' fill='" + colour + "'><title>" +
         std::to_string(values[i]) + "</title></rect>";
    // Up to 30 bars are all labelled. Beyond that labels are thinned out: 31 bars give a step of
    // 3, so 1, 4, 7 and so on.
    if (n <= 30 || i % (n / 15 + 1) == 0)
      s += "<text x='" + Fmt("%.1f", x + slot * 0.35) + "' y='" + std::to_string(kH - kBottom + 16) + "' class='xl'>" +
           std::to_string(i + 1) + "</text>";
  }
  s += "<text x='" + std::to_string(kW - kRight) + "' y='" + std::to_string(kH - 2) + "' class='xn'>" + xName +
       "</text>";
  return s + "</svg></figure>";
}

// Horizontal bars with their labels: the causes of defeat.
std::string Causes(const std::map<std::string, int>& causes, int runs) {
  std::vector<std::pair<std::string, int>> list(causes.begin(), causes.end());
  // The map hands the causes over in name order and the sort is stable, so equal counts stay in
  // name order and the report comes out the same each time.
  std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.second > b.second; });
  // Causes beyond the twelve most frequent are dropped without a note, so the counts shown can add
  // up to less than the runs lost.
  if (list.size() > 12) list.resize(12);
  // The picture grows with the list: three causes take 82 pixels. The minimum of 40 leaves room
  // for the text shown when the list is empty.
  const int rowH = 24, h = std::max(40, static_cast<int>(list.size()) * rowH + 10);
  std::string s = "<figure><figcaption>What ended the runs that were not won</figcaption><svg viewBox='0 0 " +
                  std::to_string(kW) + " " + std::to_string(h) + "' width='" + std::to_string(kW) + "' height='" +
                  std::to_string(h) + "'>";
  // Must come before list.front() below, which is undefined on an empty list.
  if (list.empty()) return s + "<text x='20' y='26'>every run was won</text></svg></figure>";
  // Labels end left of x = 190, and 70 pixels stay free on the right for the count and its share.
  const int labelW = 190, barMax = kW - labelW - 70;
  const int top = list.front().second;
  for (size_t i = 0; i < list.size(); ++i) {
    int y = 6 + static_cast<int>(i) * rowH;
    // Bars are scaled to the most frequent cause, which takes the full 260 pixels: with a top of
    // 20, a count of 5 is 65 wide.
    double w = static_cast<double>(barMax) * list[i].second / std::max(1, top);
    s += "<text x='" + std::to_string(labelW - 8) + "' y='" + std::to_string(y + 15) + "' class='yl'>" +
         Escape(list[i].first) + "</text>";
    s += "<rect x='" + std::to_string(labelW) + "' y='" + std::to_string(y + 3) + "' width='" + Fmt("%.1f", w) +
         "' height='16' fill='#d9534f'/>";
    // The share is of all runs, won ones included, not of the runs that were lost.
    s += "<text x='" + Fmt("%.1f", labelW + w + 6) + "' y='" + std::to_string(y + 15) + "'>" +
         std::to_string(list[i].second) + " (" + Fmt("%.0f", 100.0 * list[i].second / std::max(1, runs)) + " %)</text>";
  }
  return s + "</svg></figure>";
}

// Neither text is escaped, because callers pass markup such as StatText's spans. Plain text from
// outside must go through Escape first.
std::string Row(const std::string& name, const std::string& value) {
  return "<tr><th>" + name + "</th><td>" + value + "</td></tr>";
}

std::string StatText(const Stat& s) {
  return Fmt("%.1f", s.mean) + " <span class='dim'>(median " + std::to_string(s.median) +
         ", 10-90 %: " + std::to_string(s.p10) + "-" + std::to_string(s.p90) + ")</span>";
}

}  // namespace

// The page is built from top to bottom in one string: the style sheet, a line on the options, then
// a section for each world. The class names in the style sheet are the ones the chart helpers
// write, so the two must change together.
std::string Report::Html(const Summary& summary, const SimOptions& o) {
  std::string h =
      "<!DOCTYPE html>\n<html lang='en'><head><meta charset='utf-8'><title>Ring Fight balance report</title>\n"
      "<style>body{font:14px/1.4 sans-serif;margin:24px;color:#222;background:#fafafa}"
      "h1{font-size:22px}h2{font-size:18px;margin-top:32px;border-bottom:1px solid #ccc}"
      "figure{display:inline-block;vertical-align:top;margin:8px 16px 8px 0;background:#fff;border:1px solid "
      "#ddd;padding:6px}"
      "figcaption{font-weight:bold;margin-bottom:4px}svg text{font-size:11px;fill:#444}"
      ".yl{text-anchor:end}.xl{text-anchor:middle}.xn{text-anchor:end;fill:#888}.grid{stroke:#eee}"
      "table{border-collapse:collapse;margin:8px 0}th,td{text-align:left;padding:2px 12px 2px "
      "0}th{color:#555;font-weight:normal}"
      ".dim{color:#888}.rate{display:inline-block;height:14px;background:#5cb85c;vertical-align:middle}"
      ".rate0{display:inline-block;height:14px;background:#e8e8e8;vertical-align:middle}</style></head><body>\n";
  h += "<h1>Ring Fight balance report</h1>\n<p>" + std::to_string(summary.runs) + " runs by the <b>" +
       Escape(o.policy) + "</b> player, " +
       (o.campaign ? std::string("campaigns through the worlds in order") : "world " + std::to_string(o.world)) +
       ", seed " + std::to_string(o.seed) + "; " + Fmt("%.1f", summary.gameSeconds / 3600) +
       " hours of game time.</p>\n";
  for (const WorldSummary& w : summary.worlds) {
    h += "<h2>World " + std::to_string(w.world) + "</h2>\n<table>";
    // The win rate is a fraction from 0 to 1 drawn as a bar of 200 pixels. Adding 0.5 before the
    // cast rounds: 0.374 gives 75 green pixels and 125 grey ones.
    const int bar = static_cast<int>(w.winRate * 200 + 0.5);
    h += Row("win rate", "<span class='rate' style='width:" + std::to_string(bar) +
                             "px'></span><span class='rate0' style='width:" + std::to_string(200 - bar) +
                             "px'></span> " + Fmt("%.1f", w.winRate * 100) + " % (" + std::to_string(w.wins) + " of " +
                             std::to_string(w.runs) + ")");
    h += Row("level reached", StatText(w.levelReached) + " of " + std::to_string(w.levels));
    h += Row("turns", StatText(w.turns));
    // Left out when no run was won, as there would be no turns to describe.
    if (w.wins > 0) h += Row("turns of a win", StatText(w.turnsOfWins));
    h += Row("game time, s", StatText(w.gameSeconds));
    h += Row("world money banked", StatText(w.bankEarned));
    h += Row("game time / a person's time, min", Fmt("%.1f", w.gameSeconds.mean / 60) + " / " +
                                                     Fmt("%.1f", w.personSeconds.mean / 60) +
                                                     " <span class='dim'>(a person: 1.5 s a tap, 30 s a video)</span>");
    h += Row("upgrades / props used / revives / videos",
             Fmt("%.1f", w.upgrades.mean) + " / " + Fmt("%.1f", w.propsUsed.mean) + " <span class='dim'>(of " +
                 Fmt("%.1f", w.propTaps.mean) + " taps)</span> / " + Fmt("%.2f", w.revives.mean) + " / " +
                 Fmt("%.1f", w.videos.mean));
    h += Row("run money earned / spent", Fmt("%.0f", w.moneyEarned.mean) + " / " + Fmt("%.0f", w.moneySpent.mean) +
                                             (w.wins ? " <span class='dim'>(" + Fmt("%.0f", w.unspentOfWins * 100) +
                                                           " % of a won run's money never spent)</span>"
                                                     : std::string()));
    // Shown for campaigns with a win: a world that was not cleared has no number of attempts to
    // clear it.
    if (o.campaign && w.wins > 0) h += Row("attempts to clear", StatText(w.attemptsToClear));
    if (!w.equipmentAtEntry.empty()) {
      std::string levels;
      for (size_t e = 0; e < w.equipmentAtEntry.size(); ++e)
        levels += (e ? " / " : "") + Fmt("%.1f", w.equipmentAtEntry[e]);
      h += Row("equipment levels at entry", levels + " <span class='dim'>(mean, by equipment)</span>");
    }
    if (w.stuck > 0) h += Row("stuck runs", "<b style='color:#c00'>" + std::to_string(w.stuck) + "</b>");
    h += "</table>\n";
    // The bars are numbered from 1 by their position, so the first histogram entry must stand for
    // level 1.
    h += BarChart("Runs by the level they ended at", w.levelHistogram, "level", "#5b8def");
    h += Causes(w.causes, w.runs);
    h += "<br>";
    h += LineChart("Money at each turn (mean, 10-90 % band)", w.moneyByTurn, "turn", "#e0a800");
    h += LineChart("Attribute at each turn (mean, 10-90 % band)", w.attributeByTurn, "turn", "#3c9d5d");
    h += LineChart("Money at the start of each level", w.moneyByLevel, "level", "#e0a800");
    h += LineChart("Attribute at the start of each level", w.attributeByLevel, "level", "#3c9d5d");
    h += MultiLine("Attribute at each turn, won and lost runs apart (mean)",
                   {{"won", "#3c9d5d", w.attributeOfWins.mean}, {"lost", "#d9534f", w.attributeOfLosses.mean}}, "turn",
                   false);
    // The log scale lets values of very different size share one chart: equal heights mean equal
    // ratios, so a steady gap between two lines is a steady factor.
    h += MultiLine("The enemy beside the fighter as each level begins (mean, log scale)",
                   {{"enemy attack", "#d9534f", w.enemyAttackByLevel.mean},
                    {"enemy health", "#8e44ad", w.enemyHpByLevel.mean},
                    {"fighter's attribute", "#3c9d5d", w.attributeByLevel.mean}},
                   "level", true);
    h += "\n";
  }
  h += "</body></html>\n";
  return h;
}

// Writes the JSON by hand. Each entry but the first puts a comma before itself, so no comma trails
// and empty rows still give a valid empty list. The win rate stays a fraction with four decimals,
// unlike the percentages in LadderHtml.
std::string Report::LadderJson(const std::vector<LadderRow>& rows, const SimOptions& o) {
  std::string s = "{\n  \"options\": {\"mode\": \"ladder\", \"runs\": " + std::to_string(o.runs) +
                  ", \"seed\": " + std::to_string(o.seed) + "},\n  \"ladder\": [";
  for (size_t i = 0; i < rows.size(); ++i) {
    // The std::string is needed: two plain character pointers cannot be added.
    s += std::string(i ? "," : "") + "\n    {\"policy\": \"" + Escape(rows[i].policy) + "\", \"worlds\": [";
    for (size_t w = 0; w < rows[i].worlds.size(); ++w) {
      const WorldSummary& ws = rows[i].worlds[w];
      s += std::string(w ? ", " : "") + "{\"world\": " + std::to_string(ws.world) +
           ", \"runs\": " + std::to_string(ws.runs) + ", \"wins\": " + std::to_string(ws.wins) +
           ", \"winRate\": " + Fmt("%.4f", ws.winRate) + "}";
    }
    s += "]}";
  }
  return s + "\n  ]\n}\n";
}

// Makes the table and the chart's series in one pass over the rows, one policy to a row. Columns
// and chart points are numbered by position, not by the world field, so each row must hold its
// worlds in order from world 1.
std::string Report::LadderHtml(const std::vector<LadderRow>& rows, const SimOptions& o) {
  static const char* colours[] = {"#d9534f", "#e0a800", "#3c9d5d", "#5b8def", "#8e44ad", "#555"};
  std::vector<Series> series;
  std::string table = "<table><tr><th>policy</th>";
  size_t worlds = 0;
  // The widest row sets the number of column headings; a shorter row ends early with fewer cells.
  for (const LadderRow& r : rows) worlds = std::max(worlds, r.worlds.size());
  for (size_t w = 0; w < worlds; ++w) table += "<th>world " + std::to_string(w + 1) + "</th>";
  table += "</tr>";
  for (size_t i = 0; i < rows.size(); ++i) {
    // The six colours repeat, so a seventh policy is drawn in the colour of the first.
    Series se{rows[i].policy, colours[i % 6], {}};
    table += "<tr><td>" + Escape(rows[i].policy) + "</td>";
    for (const WorldSummary& ws : rows[i].worlds) {
      se.values.push_back(ws.winRate * 100);
      table += "<td>" + Fmt("%.1f", ws.winRate * 100) + " %</td>";
    }
    table += "</tr>";
    series.push_back(std::move(se));
  }
  table += "</table>";
  // The scale is fixed at 0 to 100 %, so ladders from different runs can be compared by eye. The
  // style sheet repeats the chart classes because this page does not share the head that Html
  // writes.
  return "<!DOCTYPE html>\n<html lang='en'><head><meta charset='utf-8'><title>Ring Fight difficulty ladder</title>"
         "<style>body{font:14px/1.4 sans-serif;margin:24px;color:#222;background:#fafafa}figure{background:#fff;"
         "border:1px solid #ddd;padding:6px;display:inline-block}svg text{font-size:11px;fill:#444}.yl{text-anchor:end}"
         ".xl{text-anchor:middle}.xn{text-anchor:end;fill:#888}.grid{stroke:#eee}td,th{padding:2px 12px 2px 0;"
         "text-align:left}</style></head><body>\n<h1>Difficulty ladder</h1>\n<p>" +
         std::to_string(o.runs) +
         " runs of each world for each policy, no equipment unless the save gives some, seed " +
         std::to_string(o.seed) + ".</p>\n" + MultiLine("Win rate by world, %", series, "world", false, 100, true) +
         "\n" + table + "\n</body></html>\n";
}

}  // namespace Tools::Sim
