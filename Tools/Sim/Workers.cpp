#include "Tools/Sim/Workers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "Tools/Sim/Simulation.h"

namespace Tools::Sim {

std::string Workers::Encode(int unit, const RunResult& r) {
  std::ostringstream out;
  out << unit << ' ' << r.world << ' ' << r.attempt << ' ' << r.seed << ' ' << r.won << ' ' << r.stuck << ' '
      << r.levelReached << ' ' << r.levels << ' ' << r.turns << ' ' << r.propsUsed << ' ' << r.upgrades << ' '
      << r.revives << ' ' << r.frames << ' ' << r.bankBefore << ' ' << r.bankAfter << ' ' << r.propTaps << ' '
      << r.propsTaken << ' ' << r.videos << ' ' << r.taps << ' ' << r.moneySpent << ' ' << r.moneyEnd << ' '
      << r.upgradesByKind.size();
  for (const auto& [kind, n] : r.upgradesByKind) out << ' ' << kind << ' ' << n;
  out << ' ' << r.equipment.size();
  for (int e : r.equipment) out << ' ' << e;
  out << ' ' << r.curve.size();
  for (const TurnSample& s : r.curve)
    out << ' ' << s.level << ' ' << s.money << ' ' << s.attribute << ' ' << s.enemyAttack << ' ' << s.enemyHp;
  std::string cause = r.cause;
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
  // Each worker writes its runs into a file of its own, read once it has exited: no worker ever
  // waits for the parent to read.
  struct Child {
    pid_t pid;
    FILE* file;
  };
  std::vector<Child> children;
  for (int k = 0; k < workers; ++k) {
    FILE* file = std::tmpfile();
    if (!file) throw std::runtime_error("ringfight-sim: cannot make a temporary file for a worker");
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("ringfight-sim: cannot start a worker");
    if (pid == 0) {
      int status = 0;
      try {
        for (int u = k; u < units; u += workers)
          for (const RunResult& r : sim.PlayUnit(u)) std::fputs(Encode(u, r).c_str(), file);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "ringfight-sim worker %d: %s\n", k, e.what());
        status = 1;
      }
      if (std::fflush(file) != 0) status = 1;
      _exit(status);
    }
    children.push_back({pid, file});
  }
  std::map<int, std::vector<RunResult>> byUnit;
  std::string failure;
  for (Child& c : children) {
    int status = 0;
    waitpid(c.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure = "a worker failed";
    std::rewind(c.file);
    std::string line;
    char buf[1 << 16];
    while (std::fgets(buf, sizeof buf, c.file)) {
      line += buf;
      if (line.back() != '\n') continue;
      int unit = 0;
      RunResult r;
      if (!Decode(line, unit, r)) failure = "a worker wrote a line that does not read as a run";
      byUnit[unit].push_back(std::move(r));
      line.clear();
    }
    std::fclose(c.file);
  }
  if (!failure.empty()) throw std::runtime_error("ringfight-sim: " + failure);
  for (auto& [unit, runs] : byUnit)
    for (RunResult& r : runs) all.push_back(std::move(r));
  return all;
}

}  // namespace Tools::Sim
