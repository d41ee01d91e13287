/*
 * Boils a list of runs down to figures per world and prints them as JSON. Summary::Of groups the
 * runs by world and collects columns of numbers, which StatOf and CurveOf reduce. Json writes the
 * result with the small printers, while RunLine prints a single run without any summary. A figure
 * taken over wins has no values when nothing was won, so it has to be read beside the win count.
 */
#include "Tools/Sim/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "Assets/Script/Run/RunSeed.h"
#include "Tools/Sim/Simulation.h"

namespace Tools::Sim {

namespace {

// Takes the values by copy since it sorts them. The deviation divides by n - 1, with 0 for a
// single value. Quantiles are the nearest element, never an average of two: for 1, 2, 3, 4 the
// median index is 0.5 * 3 + 0.5 = 2, which gives 3, while p10 lands on index 0 and p90 on index 3.
// No values return a Stat as constructed.
Stat StatOf(std::vector<int> values) {
  Stat s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (int v : values) sum += v;
  s.mean = sum / static_cast<double>(values.size());
  double squares = 0;
  for (int v : values) squares += (v - s.mean) * (v - s.mean);
  s.sd = values.size() > 1 ? std::sqrt(squares / static_cast<double>(values.size() - 1)) : 0;
  auto at = [&](double q) { return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)]; };
  s.min = values.front();
  s.p10 = at(0.1);
  s.median = at(0.5);
  s.p90 = at(0.9);
  s.max = values.back();
  return s;
}

// Columns of numbers, one per step: [step] -> values of the runs that got there.
Curve CurveOf(const std::vector<std::vector<int>>& columns) {
  Curve c;
  // Every column yields one entry in all four lists, an empty one too, so position i stays step i.
  for (const std::vector<int>& column : columns) {
    Stat s = StatOf(column);
    c.mean.push_back(s.mean);
    c.p10.push_back(s.p10);
    c.p90.push_back(s.p90);
    c.runs.push_back(static_cast<int>(column.size()));
  }
  return c;
}

void Put(std::vector<std::vector<int>>& columns, size_t step, int value) {
  // Steps may be skipped: the columns in between stay empty, and later ones keep their position.
  if (columns.size() <= step) columns.resize(step + 1);
  columns[step].push_back(value);
}

// Numbers print the same on every machine: integers as integers, the rest to 4 decimals.
std::string Num(double v) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(v)) return "0";
  char buf[64];
  // 3 prints as 3 and 0.25 as 0.2500. Below 1e15 a double still holds every integer exactly, so no
  // digit is lost.
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters;
    // as unsigned they go through untouched, which keeps UTF-8 text whole.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

template <typename T>
std::string List(const std::vector<T>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + Num(static_cast<double>(values[i]));
  return out + "]";
}

std::string StatJson(const Stat& s) {
  return "{\"mean\": " + Num(s.mean) + ", \"sd\": " + Num(s.sd) + ", \"min\": " + Num(s.min) +
         ", \"p10\": " + Num(s.p10) + ", \"median\": " + Num(s.median) + ", \"p90\": " + Num(s.p90) +
         ", \"max\": " + Num(s.max) + "}";
}

std::string CurveJson(const Curve& c, const std::string& indent) {
  return "{\n" + indent + "  \"mean\": " + List(c.mean) + ",\n" + indent + "  \"p10\": " + List(c.p10) + ",\n" +
         indent + "  \"p90\": " + List(c.p90) + ",\n" + indent + "  \"runs\": " + List(c.runs) + "\n" + indent + "}";
}

}  // namespace

// Sorts pointers to the runs into worlds, then fills and reduces each world's columns. The map
// puts the worlds in ascending order, and a world nobody played has no entry. turnCap limits the
// curves by turn, not those by level.
Summary Summary::Of(const std::vector<RunResult>& runs, int turnCap) {
  Summary out;
  std::map<int, std::vector<const RunResult*>> byWorld;
  for (const RunResult& r : runs) {
    byWorld[r.world].push_back(&r);
    out.gameSeconds += r.GameSeconds();
  }
  out.runs = static_cast<int>(runs.size());
  for (const auto& [world, list] : byWorld) {
    WorldSummary w;
    w.world = world;
    w.runs = static_cast<int>(list.size());
    std::vector<int> level, turns, winTurns, seconds, earned, revives, upgrades, props, attempts;
    std::vector<int> propTaps, taken, videos, taps, moneyEarned, moneySpent, person, personWins, secondsWins;
    double endOfWins = 0, spentOfWins = 0;
    std::map<std::string, int> kinds;
    std::vector<std::vector<int>> moneyTurn, attrTurn, moneyLevel, attrLevel, attrWon, attrLost, enemyAttack, enemyHp;
    std::vector<std::vector<int>> equipment;
    for (const RunResult* r : list) {
      w.levels = std::max(w.levels, r->levels);
      if (r->won) {
        ++w.wins;
        winTurns.push_back(r->turns);
        // Lost runs add nothing here, so a campaign that gave up on the world does not show in the
        // attempts to clear.
        attempts.push_back(r->attempt);
      } else {
        ++w.causes[r->cause.empty() ? "unknown" : r->cause];
      }
      if (r->stuck) ++w.stuck;
      level.push_back(r->levelReached);
      turns.push_back(r->turns);
      // Adding 0.5 before the cut rounds to the nearest second, as times are not negative: 93.6
      // becomes 94.
      seconds.push_back(static_cast<int>(r->GameSeconds() + 0.5));
      earned.push_back(r->bankAfter - r->bankBefore);
      revives.push_back(r->revives);
      upgrades.push_back(r->upgrades);
      props.push_back(r->propsUsed);
      propTaps.push_back(r->propTaps);
      taken.push_back(r->propsTaken);
      videos.push_back(r->videos);
      taps.push_back(r->taps);
      moneyEarned.push_back(r->MoneyEarned());
      moneySpent.push_back(r->moneySpent);
      person.push_back(static_cast<int>(r->PersonSeconds() + 0.5));
      if (r->won) {
        personWins.push_back(static_cast<int>(r->PersonSeconds() + 0.5));
        secondsWins.push_back(static_cast<int>(r->GameSeconds() + 0.5));
        endOfWins += r->moneyEnd;
        spentOfWins += r->moneySpent;
      }
      for (const auto& [kind, n] : r->upgradesByKind) kinds[kind] += n;
      // Levels count from 1 and the vectors from 0, so a run that reached level 4 raises index 3.
      // A run with level 0 is left out, so the histogram can add up to less than the runs.
      if (r->levelReached >= 1) {
        if (w.levelHistogram.size() < static_cast<size_t>(r->levelReached)) w.levelHistogram.resize(r->levelReached);
        ++w.levelHistogram[static_cast<size_t>(r->levelReached - 1)];
        if (!r->won) {
          if (w.lostAtLevel.size() < static_cast<size_t>(r->levelReached)) w.lostAtLevel.resize(r->levelReached);
          ++w.lostAtLevel[static_cast<size_t>(r->levelReached - 1)];
        }
      }
      int lastLevel = 0;
      for (size_t t = 0; t < r->curve.size(); ++t) {
        const TurnSample& s = r->curve[t];
        if (t < static_cast<size_t>(turnCap)) {
          Put(moneyTurn, t, s.money);
          Put(attrTurn, t, s.attribute);
          // The side is chosen by the run's final outcome, so each turn sets later winners against
          // the rest; a run that was not won, stuck or beaten, counts as lost.
          Put(r->won ? attrWon : attrLost, t, s.attribute);
        }
        // Takes the first sample of a level, the fighter as he enters it: samples at levels 1, 1,
        // 2, 2 add the first to column 0 and the third to column 1. Starting lastLevel at 0 makes
        // level 1 count as new.
        if (s.level != lastLevel && s.level >= 1) {
          lastLevel = s.level;
          Put(moneyLevel, static_cast<size_t>(s.level - 1), s.money);
          Put(attrLevel, static_cast<size_t>(s.level - 1), s.attribute);
          Put(enemyAttack, static_cast<size_t>(s.level - 1), s.enemyAttack);
          Put(enemyHp, static_cast<size_t>(s.level - 1), s.enemyHp);
        }
      }
      for (size_t e = 0; e < r->equipment.size(); ++e) Put(equipment, e, r->equipment[e]);
    }
    w.winRate = w.runs ? static_cast<double>(w.wins) / w.runs : 0;
    w.levelReached = StatOf(level);
    w.turns = StatOf(turns);
    w.turnsOfWins = StatOf(winTurns);
    w.gameSeconds = StatOf(seconds);
    w.bankEarned = StatOf(earned);
    w.revives = StatOf(revives);
    w.upgrades = StatOf(upgrades);
    w.propsUsed = StatOf(props);
    w.attemptsToClear = StatOf(attempts);
    w.propTaps = StatOf(propTaps);
    w.propsTaken = StatOf(taken);
    w.videos = StatOf(videos);
    w.taps = StatOf(taps);
    w.moneyEarned = StatOf(moneyEarned);
    w.moneySpent = StatOf(moneySpent);
    w.personSeconds = StatOf(person);
    w.personSecondsOfWins = StatOf(personWins);
    w.gameSecondsOfWins = StatOf(secondsWins);
    // Pooled over the wins, not averaged per run: wins ending with 10 and 30 after spending 90 and
    // 70 give 40 / 200 = 0.2. Without wins the guard avoids 0 / 0.
    w.unspentOfWins = endOfWins + spentOfWins > 0 ? endOfWins / (endOfWins + spentOfWins) : 0;
    // Divided by all runs, those without the kind too: 30 upgrades in 20 runs give 1.5.
    for (const auto& [kind, n] : kinds) w.upgradesByKind[kind] = static_cast<double>(n) / w.runs;
    // Turn curves stop where too few runs are left for a mean to say anything.
    const size_t enough = std::max<size_t>(5, list.size() / 20);
    while (!moneyTurn.empty() && moneyTurn.back().size() < enough) moneyTurn.pop_back();
    while (!attrTurn.empty() && attrTurn.back().size() < enough) attrTurn.pop_back();
    // Each side is measured against its own size: of 200 runs with 140 wins, a won turn needs
    // max(5, 7) = 7 runs and a lost one max(5, 3) = 5. Fewer than 5 wins leave the won curve
    // empty. Cutting from the end is enough, as a run fills its turns without gaps and so the
    // columns never grow from one turn to the next.
    const size_t enoughWon = std::max<size_t>(5, static_cast<size_t>(w.wins) / 20);
    const size_t enoughLost = std::max<size_t>(5, static_cast<size_t>(w.runs - w.wins) / 20);
    while (!attrWon.empty() && attrWon.back().size() < enoughWon) attrWon.pop_back();
    while (!attrLost.empty() && attrLost.back().size() < enoughLost) attrLost.pop_back();
    w.attributeOfWins = CurveOf(attrWon);
    w.attributeOfLosses = CurveOf(attrLost);
    // Curves by level are not trimmed, so their last points can rest on one run; the runs list
    // beside them tells how many.
    w.enemyAttackByLevel = CurveOf(enemyAttack);
    w.enemyHpByLevel = CurveOf(enemyHp);
    w.moneyByTurn = CurveOf(moneyTurn);
    w.attributeByTurn = CurveOf(attrTurn);
    w.moneyByLevel = CurveOf(moneyLevel);
    w.attributeByLevel = CurveOf(attrLevel);
    for (const std::vector<int>& column : equipment) w.equipmentAtEntry.push_back(StatOf(column).mean);
    out.worlds.push_back(std::move(w));
  }
  return out;
}

// One run as one JSON object closed by a line break, so the results can be strung together. kinds
// starts as a lone brace, so a size above 1 means an entry is already there and needs a comma.
std::string Summary::RunLine(const RunResult& r, const std::string& policy) {
  std::string kinds = "{";
  for (const auto& [kind, n] : r.upgradesByKind) kinds += (kinds.size() > 1 ? ", " : "") + Quote(kind) + ": " + Num(n);
  kinds += "}";
  // The seed goes through to_string, because Num takes a double, which cannot hold every 64-bit
  // value. Times are rounded to a tenth first: 93.46 becomes 93.5 and prints as 93.5000.
  return "{\"seed\": " + std::to_string(r.seed) + ", \"policy\": " + Quote(policy) + ", \"world\": " + Num(r.world) +
         ", \"attempt\": " + Num(r.attempt) + ", \"won\": " + (r.won ? "true" : "false") +
         ", \"stuck\": " + (r.stuck ? "true" : "false") + ", \"levelReached\": " + Num(r.levelReached) +
         ", \"levels\": " + Num(r.levels) + ", \"turns\": " + Num(r.turns) + ", \"cause\": " + Quote(r.cause) +
         ", \"moneyEarned\": " + Num(r.MoneyEarned()) + ", \"moneySpent\": " + Num(r.moneySpent) +
         ", \"moneyLeft\": " + Num(r.moneyEnd) + ", \"propsTaken\": " + Num(r.propsTaken) +
         ", \"propsUsed\": " + Num(r.propsUsed) + ", \"propTaps\": " + Num(r.propTaps) +
         ", \"videos\": " + Num(r.videos) + ", \"revives\": " + Num(r.revives) + ", \"taps\": " + Num(r.taps) +
         ", \"upgrades\": " + Num(r.upgrades) + ", \"upgradesByKind\": " + kinds +
         ", \"worldMoneyBanked\": " + Num(r.bankAfter - r.bankBefore) +
         ", \"gameSeconds\": " + Num(std::round(r.GameSeconds() * 10) / 10) +
         ", \"personSeconds\": " + Num(std::round(r.PersonSeconds() * 10) / 10) + "}\n";
}

// Appends key by key, each with its own comma; the last key of an object has none, so a key added
// at the end must move the comma too.
std::string Summary::Json(const SimOptions& o) const {
  std::string s = "{\n";
  // The world is written outside campaigns alone and seedText when a run seed is set, so a reader
  // has to treat both as optional, like assets.
  s += "  \"options\": {\"mode\": " + Quote(o.campaign ? "campaign" : "world") +
       (o.campaign ? "" : ", \"world\": " + Num(o.world)) + ", \"runs\": " + Num(o.runs) +
       ", \"seed\": " + std::to_string(o.seed) +
       (o.runSeed ? ", \"seedText\": " + Quote(Script::Run::RunSeed{*o.runSeed}.Text()) : "") +
       ", \"policy\": " + Quote(o.policy) + ", \"equipment\": " + List(o.save.Equipment()) +
       (o.assets.empty() ? "" : ", \"assets\": " + Quote(o.assets)) + "},\n";
  s += "  \"runs\": " + Num(runs) + ",\n";
  s += "  \"gameSeconds\": " + Num(std::round(gameSeconds)) + ",\n";
  s += "  \"worlds\": [";
  for (size_t i = 0; i < worlds.size(); ++i) {
    const WorldSummary& w = worlds[i];
    const std::string in = "      ";
    s += std::string(i ? "," : "") + "\n    {\n";
    s += in + "\"world\": " + Num(w.world) + ",\n";
    s += in + "\"levels\": " + Num(w.levels) + ",\n";
    s += in + "\"runs\": " + Num(w.runs) + ",\n";
    s += in + "\"wins\": " + Num(w.wins) + ",\n";
    s += in + "\"winRate\": " + Num(w.winRate) + ",\n";
    s += in + "\"stuck\": " + Num(w.stuck) + ",\n";
    s += in + "\"levelReached\": " + StatJson(w.levelReached) + ",\n";
    s += in + "\"levelHistogram\": " + List(w.levelHistogram) + ",\n";
    s += in + "\"turns\": " + StatJson(w.turns) + ",\n";
    s += in + "\"turnsOfWins\": " + StatJson(w.turnsOfWins) + ",\n";
    s += in + "\"gameSeconds\": " + StatJson(w.gameSeconds) + ",\n";
    s += in + "\"worldMoneyBanked\": " + StatJson(w.bankEarned) + ",\n";
    s += in + "\"revives\": " + StatJson(w.revives) + ",\n";
    s += in + "\"upgrades\": " + StatJson(w.upgrades) + ",\n";
    s += in + "\"propsUsed\": " + StatJson(w.propsUsed) + ",\n";
    s += in + "\"propTaps\": " + StatJson(w.propTaps) + ",\n";
    s += in + "\"propsTaken\": " + StatJson(w.propsTaken) + ",\n";
    s += in + "\"videos\": " + StatJson(w.videos) + ",\n";
    s += in + "\"taps\": " + StatJson(w.taps) + ",\n";
    s += in + "\"moneyEarned\": " + StatJson(w.moneyEarned) + ",\n";
    s += in + "\"moneySpent\": " + StatJson(w.moneySpent) + ",\n";
    s += in + "\"unspentOfWins\": " + Num(w.unspentOfWins) + ",\n";
    s += in + "\"gameSecondsOfWins\": " + StatJson(w.gameSecondsOfWins) + ",\n";
    s += in + "\"personSeconds\": " + StatJson(w.personSeconds) + ",\n";
    s += in + "\"personSecondsOfWins\": " + StatJson(w.personSecondsOfWins) + ",\n";
    s += in + "\"lostAtLevel\": " + List(w.lostAtLevel) + ",\n";
    s += in + "\"upgradesByKind\": {";
    {
      bool firstKind = true;
      for (const auto& [kind, n] : w.upgradesByKind) {
        s += std::string(firstKind ? "" : ", ") + Quote(kind) + ": " + Num(n);
        firstKind = false;
      }
    }
    s += "},\n";
    // Outside campaigns PlayUnit sets the attempt to 1 for each run, so the figure would say
    // nothing.
    if (o.campaign) s += in + "\"attemptsToClear\": " + StatJson(w.attemptsToClear) + ",\n";
    s += in + "\"equipmentAtEntry\": " + List(w.equipmentAtEntry) + ",\n";
    s += in + "\"causesOfDefeat\": {";
    bool first = true;
    // Most frequent first; ties by name, so the order never depends on the run order.
    std::vector<std::pair<std::string, int>> causes(w.causes.begin(), w.causes.end());
    // The map hands the causes over by name, and a stable sort keeps that order among equal
    // counts: a 3, b 5, c 3 comes out as b, a, c.
    std::stable_sort(causes.begin(), causes.end(), [](auto& a, auto& b) { return a.second > b.second; });
    for (const auto& [cause, count] : causes) {
      s += std::string(first ? "" : ", ") + Quote(cause) + ": " + Num(count);
      first = false;
    }
    s += "},\n";
    s += in + "\"moneyByTurn\": " + CurveJson(w.moneyByTurn, in) + ",\n";
    s += in + "\"attributeByTurn\": " + CurveJson(w.attributeByTurn, in) + ",\n";
    s += in + "\"moneyByLevel\": " + CurveJson(w.moneyByLevel, in) + ",\n";
    s += in + "\"attributeByLevel\": " + CurveJson(w.attributeByLevel, in) + ",\n";
    s += in + "\"attributeOfWins\": " + CurveJson(w.attributeOfWins, in) + ",\n";
    s += in + "\"attributeOfLosses\": " + CurveJson(w.attributeOfLosses, in) + ",\n";
    s += in + "\"enemyAttackByLevel\": " + CurveJson(w.enemyAttackByLevel, in) + ",\n";
    s += in + "\"enemyHpByLevel\": " + CurveJson(w.enemyHpByLevel, in) + "\n";
    s += "    }";
  }
  s += "\n  ]\n}\n";
  return s;
}

}  // namespace Tools::Sim
