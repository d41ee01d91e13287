/*
 * Plays every unit of a simulation, on the calling thread or on several, and converts single runs
 * to and from a line of text. The threads share no lock: each writes to vector slots of its own,
 * and the results are gathered after all have been joined. Encode and Decode must list the same
 * fields in the same order, since the line carries no field names.
 */
#include "Tools/Sim/Workers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "Engine/Assets.h"
#include "Tools/Sim/Simulation.h"

namespace Tools::Sim {

std::string Workers::Encode(int unit, const RunResult& r) {
  std::ostringstream out;
  out << unit << ' ' << r.world << ' ' << r.attempt << ' ' << r.seed << ' ' << r.won << ' ' << r.stuck << ' '
      << r.levelReached << ' ' << r.levels << ' ' << r.turns << ' ' << r.propsUsed << ' ' << r.upgrades << ' '
      << r.revives << ' ' << r.frames << ' ' << r.bankBefore << ' ' << r.bankAfter << ' ' << r.propTaps << ' '
      << r.propsTaken << ' ' << r.videos << ' ' << r.taps << ' ' << r.moneySpent << ' ' << r.moneyEnd << ' '
      << r.upgradesByKind.size();
  // The count goes out before the entries so that Decode knows how many to read. A kind has to be
  // a single word, because Decode reads it with >>.
  for (const auto& [kind, n] : r.upgradesByKind) out << ' ' << kind << ' ' << n;
  out << ' ' << r.equipment.size();
  for (int e : r.equipment) out << ' ' << e;
  out << ' ' << r.curve.size();
  for (const TurnSample& s : r.curve)
    out << ' ' << s.level << ' ' << s.money << ' ' << s.attribute << ' ' << s.enemyAttack << ' ' << s.enemyHp;
  std::string cause = r.cause;
  // A line break inside the cause would end the record early. The cause comes last because it may
  // hold spaces.
  std::replace(cause.begin(), cause.end(), '\n', ' ');
  out << ' ' << cause << '\n';
  return out.str();
}

bool Workers::Decode(const std::string& line, int& unit, RunResult& r) {
  std::istringstream in(line);
  size_t equipment = 0, samples = 0, kinds = 0;
  in >> unit >> r.world >> r.attempt >> r.seed >> r.won >> r.stuck >> r.levelReached >> r.levels >> r.turns >>
      r.propsUsed >> r.upgrades >> r.revives >> r.frames >> r.bankBefore >> r.bankAfter >> r.propTaps >> r.propsTaken >>
      r.videos >> r.taps >> r.moneySpent >> r.moneyEnd >> kinds;
  // Each count is checked before it drives a loop or a resize, so a damaged line cannot ask for a
  // huge allocation. On false, r may already be partly filled.
  if (!in || kinds > 1024) return false;
  for (size_t k = 0; k < kinds; ++k) {
    std::string kind;
    int n = 0;
    in >> kind >> n;
    r.upgradesByKind[kind] = n;
  }
  in >> equipment;
  if (!in || equipment > 1024) return false;
  r.equipment.resize(equipment);
  for (int& e : r.equipment) in >> e;
  in >> samples;
  if (!in || samples > 10'000'000) return false;
  r.curve.resize(samples);
  for (TurnSample& s : r.curve) in >> s.level >> s.money >> s.attribute >> s.enemyAttack >> s.enemyHp;
  if (!in) return false;
  std::getline(in >> std::ws, r.cause);
  return true;
}

std::vector<RunResult> Workers::PlayAll(Simulation& sim, int units, int workers) {
  std::vector<RunResult> all;
  if (workers <= 1) {
    for (int u = 0; u < units; ++u)
      for (RunResult& r : sim.PlayUnit(u)) all.push_back(std::move(r));
    return all;
  }
  // No more threads than units, and at least one: 8 workers for 3 units become 3.
  workers = std::min(workers, std::max(units, 1));
  // Each worker is a thread with games and a store of its own; it writes only the slots of its
  // own units, and the others are left alone until every worker has ended.
  std::vector<std::vector<RunResult>> byUnit(static_cast<size_t>(std::max(units, 0)));
  std::vector<std::string> failures(static_cast<size_t>(workers));
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(workers));
  for (int k = 0; k < workers; ++k)
    threads.emplace_back([&, k] {
      // An exception that left the thread's function would end the whole process, so its text is
      // kept here and thrown again after the joins.
      try {
        std::unique_ptr<Engine::AssetStore> assets = sim.NewAssets();
        // Once one worker has failed the whole play fails: the others stop at their next unit.
        for (int u = k; u < units && !failed; u += workers) byUnit[static_cast<size_t>(u)] = sim.PlayUnit(u, *assets);
      } catch (const std::exception& e) {
        failures[static_cast<size_t>(k)] = e.what();
        failed = true;
      }
    });
  for (std::thread& t : threads) t.join();
  // When several workers failed, the one with the lowest number is reported.
  for (int k = 0; k < workers; ++k)
    if (!failures[static_cast<size_t>(k)].empty())
      throw std::runtime_error("ringfight-sim worker " + std::to_string(k) + ": " + failures[static_cast<size_t>(k)]);
  for (std::vector<RunResult>& runs : byUnit)
    for (RunResult& r : runs) all.push_back(std::move(r));
  return all;
}

}  // namespace Tools::Sim
